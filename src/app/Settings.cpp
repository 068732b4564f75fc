/*
 * Reads the settings file line by line into Program's settings and writes them back as a whole.
 * Loading takes one line per field in a fixed order, through a number reader and a text reader
 * that forgive loose formatting, and replaces the live settings only after the last field is read.
 * Saving builds the complete text first, then swaps it in through a temporary file.
 * AskSaveSettings puts a yes or no question in front of the save.
 */
#include "app/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Program.h"
#include "app/ScreenKit.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

constexpr int kSettingsChannel = 6;
constexpr int kOverflow = 6;        // a value that does not fit a 16-bit field
constexpr int kDeviceIoError = 57;  // every other write error: an unknown failure

// Rounds first and checks the range afterwards: 2.5 gives 2, 3.5 gives 4, 32767.4 is taken as
// 32767, and 32767.5 becomes 32768 and fails.
std::int16_t ToInt16(double value) {
    // An integer field takes the nearest whole number, halves to even.
    const double whole = std::nearbyint(value);
    // The test is written as a negated "in range" so that NaN, which fails every comparison, is
    // refused as well.
    if (!(whole >= -32768.0 && whole <= 32767.0)) Fail(kOverflow);
    return static_cast<std::int16_t>(whole);
}

// Turns an errno value into the program's own failure codes; a value not listed becomes
// kDeviceIoError.
int FailureCodeFor(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        case ETXTBSY:
            return FailureCode::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return FailureCode::DiskFull;
        case ENOENT:
        case ENOTDIR:
            return FailureCode::PathNotFound;
        case ENAMETOOLONG:
        case EINVAL:
            return FailureCode::BadFileName;
        default:
            return kDeviceIoError;
    }
}

// Writes bytes to a temporary file beside target and renames it over target,
// so that a save that fails part-way never leaves a short settings file.
void ReplaceFileAtomically(const std::string& target, const std::string& bytes) {
    // The temporary file must share the target's folder, because a rename cannot cross file
    // systems. "data/x.sqf" splits into "data/" and "x.sqf" and gives "data/.x.sqf.tmp"; a name
    // without a slash stays in the current folder.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // A dot name, so the directory listing of the data folder never shows it.
    const std::string temporary = folder + "." + base + ".tmp";

    // An existing file keeps its permission bits; a new one starts with 0644.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) Fail(FailureCodeFor(errno));

    // The error comes in as a value, taken from errno before close and unlink can overwrite it.
    auto giveUp = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(FailureCodeFor(error));
    };

    // write may take fewer bytes than asked, so the loop goes on from the count done and repeats a
    // call that a signal interrupted.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            giveUp(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // open applies the umask to its mode and ignores the mode for a file that already exists, so
    // the bits are set explicitly here.
    if (::fchmod(fd, mode) != 0) giveUp(errno);
    // The bytes must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (::fsync(fd) != 0) giveUp(errno);
    // giveUp is not used from here on, since it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(FailureCodeFor(error));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(FailureCodeFor(error));
    }
    // The rename itself reaches the disk with the folder's own entry.
    const int dirFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new file is in place, so a folder that cannot be opened is not treated as a
    // failed save.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

double ReadSettingsNumber(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string number;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) number += line[i++];
    bool digits = false;
    bool point = false;
    for (; i < line.size(); ++i) {
        const char ch = line[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            number += ch;
            digits = true;
        } else if (ch == '.' && !point) {
            number += ch;
            point = true;
        } else {
            break;
        }
    }
    // An empty line, a word, a lone sign or a lone point counts as zero, not as an error.
    if (!digits) return 0.0;
    // BASIC writes the exponent of a double with D; both letters read back.
    if (i < line.size() && std::strchr("EeDd", line[i]) != nullptr) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < line.size() && (line[j] == '-' || line[j] == '+')) exponent += line[j++];
        const std::size_t firstDigit = j;
        while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) {
            exponent += line[j++];
        }
        // An exponent letter without digits is dropped, so "5E+" reads as 5.
        if (j > firstDigit) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

// A quoted text keeps its commas and ends at the closing quote, or at the line's end when there is
// none; an unquoted one ends at the first comma. Leading blanks go, and a blank line gives an
// empty text.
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

// The order of the lines must match the reads in LoadSettings, because no line carries a name.
std::string SettingsFileText(const Settings& settings) {
    const std::string crlf = "\r\n";
    return BasicNumber(settings.qth.longitude) + crlf + BasicNumber(settings.qth.latitude) + crlf +
           settings.dataPath + crlf + settings.fileMask + crlf +
           BasicNumber(static_cast<long>(settings.utcOffsetHours)) + crlf + settings.timeMode +
           crlf + BasicNumber(static_cast<long>(settings.foregroundColour)) + crlf +
           BasicNumber(static_cast<long>(settings.backgroundColour)) + crlf;
}

void LoadSettings(Program& program) {
    Channels& files = program.Files();
    files.Close(kSettingsChannel);
    files.OpenInput(kSettingsChannel, kSettingsFile);
    // Read into a copy: a short file must not leave half-loaded settings.
    Settings read = program.settings;
    // Each call uses up one line of the file, so the order of the assignments below is the file
    // format.
    auto number = [&] { return ReadSettingsNumber(files.ReadLine(kSettingsChannel)); };
    auto text = [&] { return ReadSettingsText(files.ReadLine(kSettingsChannel)); };
    read.qth.longitude = static_cast<float>(number());
    read.qth.latitude = static_cast<float>(number());
    read.dataPath = text();
    read.fileMask = text();
    read.utcOffsetHours = ToInt16(number());
    read.timeMode = text();
    read.foregroundColour = ToInt16(number());
    read.backgroundColour = ToInt16(number());
    files.Close(kSettingsChannel);
    program.settings = read;
}

void SaveSettings(Program& program) {
    program.Files().Close(kSettingsChannel);
    // The file keeps its own name, zeviri.sqf stays zeviri.sqf.
    const std::string target = ResolveDosPath(kSettingsFile, false);
    ReplaceFileAtomically(target, SettingsFileText(program.settings));
}

// Any key but y or n, in either case, beeps and asks again; n leaves the file alone and the
// changed settings in memory.
void AskSaveSettings(Program& program, int row) {
    WriteAt(program, row + 2, 31, "Save? (y/n) ");
    for (;;) {
        const std::string key = program.platform.WaitKey();
        const char ch = key.size() == 1
                            ? static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])))
                            : '\0';
        if (ch == 'y') {
            SaveSettings(program);
            return;
        }
        if (ch == 'n') return;
        program.platform.Beep();
    }
}

}  // namespace tav
