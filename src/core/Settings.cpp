#include "core/Settings.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/FailureNotice.h"
#include "core/Program.h"
#include "core/ScreenKit.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/NumberReader.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

constexpr int kSettingsChannel = 6;

std::int16_t ToInt16(double value) {
    // An integer field takes the nearest whole number, halves to even.
    const double whole = std::nearbyint(value);
    if (!(whole >= -32768.0 && whole <= 32767.0)) Fail(FailureCode::Overflow);
    return static_cast<std::int16_t>(whole);
}

float ToSingle(double value) {
    // Beyond the range of a single the location would be infinite and every
    // pass computed from it meaningless: it does not fit, like a 16-bit field.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Fail(FailureCode::Overflow);
    return static_cast<float>(value);
}

}  // namespace

std::string ReadSettingsText(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    if (line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        return line.substr(start + 1,
                           close == std::string::npos ? std::string::npos : close - start - 1);
    }
    const std::size_t comma = line.find(',', start);
    return line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

std::string TimeModeText(const Settings& settings) {
    switch (settings.timeMode) {
        case TimeMode::Utc:
            return "U";
        case TimeMode::Local:
            return "L";
        case TimeMode::Unrecognised:
            break;
    }
    return settings.unrecognisedTimeMode;
}

void SetTimeModeText(Settings& settings, const std::string& text) {
    settings.unrecognisedTimeMode.clear();
    if (text == "U") {
        settings.timeMode = TimeMode::Utc;
    } else if (text == "L") {
        settings.timeMode = TimeMode::Local;
    } else {
        settings.timeMode = TimeMode::Unrecognised;
        settings.unrecognisedTimeMode = text;
    }
}

std::string SettingsFileText(const Settings& settings) {
    const std::string crlf = "\r\n";
    return BasicNumber(settings.qth.longitude) + crlf + BasicNumber(settings.qth.latitude) + crlf +
           settings.dataPath + crlf + settings.fileMask + crlf +
           BasicNumber(static_cast<long>(settings.utcOffsetHours)) + crlf + TimeModeText(settings) +
           crlf + BasicNumber(static_cast<long>(settings.foregroundColour)) + crlf +
           BasicNumber(static_cast<long>(settings.backgroundColour)) + crlf;
}

Settings ReadSettingsFile(Channels& files, const Settings& base, const std::string& dosName) {
    files.Close(kSettingsChannel);
    files.OpenInput(kSettingsChannel, dosName);
    // Read into a copy: a short file must not leave half-loaded settings.
    Settings read = base;
    auto number = [&] {
        return ReadNumber(files.ReadLine(kSettingsChannel), NumberMode::SettingsLine);
    };
    auto text = [&] { return ReadSettingsText(files.ReadLine(kSettingsChannel)); };
    read.qth.longitude = ToSingle(number());
    read.qth.latitude = ToSingle(number());
    read.dataPath = text();
    read.fileMask = text();
    read.utcOffsetHours = ToInt16(number());
    SetTimeModeText(read, text());
    read.foregroundColour = ToInt16(number());
    read.backgroundColour = ToInt16(number());
    files.Close(kSettingsChannel);
    return read;
}

void LoadSettings(Program& program) {
    program.settings = ReadSettingsFile(program.Files(), program.settings);
}

void SaveSettings(Program& program) {
    Channels& files = program.Files();
    try {
        files.Close(kSettingsChannel);
        // The new text goes to a temporary file that takes the name only once
        // it is complete, so a save that fails part-way leaves the old file whole.
        files.OpenReplacing(kSettingsChannel, kSettingsFile);
        files.Write(kSettingsChannel, SettingsFileText(program.settings));
        files.Close(kSettingsChannel);
    } catch (const Failure& failure) {
        // A save that fails (a read-only folder, a full disk) is said under the
        // settings' own name and the program carries on with the settings in
        // memory; only reading them at the start is vital.
        files.Discard(kSettingsChannel);
        ShowFailureNotice(program, failure.code, kSettingsFile);
        WaitForContinue(program);
        // The whole row: the end of "Continue: <Space>" lies past the message line.
        WriteAt(program, kFooterRow, 1, std::string(80, ' '));
    }
}

void AskSaveSettings(Program& program, int row) {
    WriteAt(program, row + 2, 31, "Save? (y/n) ");
    if (WaitYesNo(program)) SaveSettings(program);
}

bool SettingsFilePresent() {
    try {
        struct stat info {};
        return ::stat(ResolveDosPath(kSettingsFile, true).c_str(), &info) == 0 &&
               S_ISREG(info.st_mode);
    } catch (const Failure&) {
        return false;
    }
}

std::int16_t ListingOffsetHours(const Settings& settings) {
    return settings.timeMode == TimeMode::Local ? settings.utcOffsetHours : std::int16_t{0};
}

void ApplyTimeModeAtStartup(Program& program) {
    const Settings& s = program.settings;
    program.listingOffsetHours = ListingOffsetHours(s);
    // The clock shows local time only when the listings do not.
    program.clockOffsetHours = s.timeMode == TimeMode::Local ? std::int16_t{0} : s.utcOffsetHours;
    program.pcClockOffsetHours = s.utcOffsetHours;
}

}  // namespace tav
