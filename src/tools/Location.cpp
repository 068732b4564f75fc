#include "tools/Location.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/Settings.h"
#include "platform/AsciiText.h"
#include "platform/ConsoleInput.h"
#include "platform/NumberReader.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

// The value of one locator character, or -1 when it is outside its class:
// characters 1-2 are A-R, 3-4 are 0-9, 5-6 are A-X.
int LocatorCharValue(char ch, std::size_t index) {
    if (index < 2) return (ch >= 'A' && ch <= 'R') ? ch - 'A' : -1;
    if (index < 4) return (ch >= '0' && ch <= '9') ? ch - '0' : -1;
    return (ch >= 'A' && ch <= 'X') ? ch - 'A' : -1;
}

}  // namespace

LocatorValue DecodeLocatorText(const std::string& upperText) {
    LocatorValue result;
    const std::size_t length = upperText.size();
    if (length != 2 && length != 4 && length != 6) return result;

    int values[6] = {0, 0, 0, 0, 0, 0};  // a shorter locator's missing pairs count 0
    for (std::size_t i = 0; i < length; ++i) {
        values[i] = LocatorCharValue(upperText[i], i);
        if (values[i] < 0) return result;
    }
    const int f1 = values[0], f2 = values[1];
    const int s1 = values[2], s2 = values[3];
    const int u1 = values[4], u2 = values[5];

    // The constants are single-precision values; the sum runs in extended
    // precision and only the result is rounded to single.
    const long double twelve = 12.0f, oneEighty = 180.0f, lonCentre = 0.042f;
    const long double twentyFour = 24.0f, ninety = 90.0f, latCentre = 0.021f;
    const long double threeSixty = 360.0f;

    float longitude = static_cast<float>(static_cast<long double>(20 * f1 + 2 * s1) +
                                         (u1 / twelve - oneEighty) + lonCentre);
    if (longitude < 0.0f) longitude = static_cast<float>(longitude + threeSixty);
    const float latitude = static_cast<float>(static_cast<long double>(10 * f2 + s2) +
                                              (u2 / twentyFour - ninety) + latCentre);

    result.valid = true;
    result.qth.longitude = longitude;
    result.qth.latitude = latitude;
    return result;
}

namespace {

constexpr std::string_view kLocatorHint = "Long/Lat instead of Locator: <RETURN>";

void ShowFormerLocation(Program& program) {
    const Qth& qth = program.settings.qth;
    WriteAt(program, 22, 31,
            "Former (Long/Lat): " + FormatUsing("###.#", qth.longitude) + "/" +
                FormatUsing("###.#", qth.latitude));
}

struct Coordinate {
    bool entered = false;  // false: the answer was empty
    float value = 0.0f;
};

// One coordinate prompt, repeated until a value within [low, high] or an empty answer.
Coordinate EnterCoordinate(Program& program, int row, const std::string& prompt, float low,
                           float high) {
    VirtualScreen& screen = program.Screen();
    for (;;) {
        WriteAt(program, row, 31, prompt, true);
        const std::string text = InputLine(program.platform);
        if (text.empty()) return {};

        WriteAt(program, 20, 31, std::string(22, ' '));
        const double typed = ReadNumber(text, NumberMode::Field);
        // A value beyond the single range cannot be a coordinate; it is refused
        // before the narrowing, which would otherwise be undefined.
        const bool representable =
            std::isfinite(typed) && std::fabs(typed) <= std::numeric_limits<float>::max();
        const float value = representable ? static_cast<float>(typed) : 0.0f;
        if (representable && value >= low && value <= high) return {true, value};

        WriteAt(program, row, 46, std::string(14, ' '));
        WriteAt(program, 20, 31, "Not valid value  ");
        screen.NewLine();
        program.platform.Beep();
    }
}

}  // namespace

void InputLocation(Program& program) {
    Settings& settings = program.settings;
    WriteAt(program, 3, 27, "      INPUT LOCATION         ", false);
    WriteAt(program, 10, 31, "QTH ");
    WriteAt(program, kFooterRow, 1, std::string(27, ' '));
    ShowFormerLocation(program);
    WriteAt(program, 8, 31, kLocatorHint);

    int lastRow = 12;
    const LocatorValue locator = EnterLocator(program, lastRow);
    if (locator.valid) {
        settings.qth = locator.qth;
        ShowFormerLocation(program);
    } else {
        // The cancel hint is shorter than the locator hint it replaces; the
        // blanks after it take the hint's last characters away as well.
        const std::string cancelHint = "Cancel : press <RETURN>        ";
        WriteAt(program, 8, 31,
                cancelHint + std::string(kLocatorHint.size() - cancelHint.size(), ' '));

        lastRow = 14;
        const Coordinate longitude =
            EnterCoordinate(program, lastRow, "Long. (0...359.9): ", 0.0f, 359.99f);
        if (!longitude.entered) return;
        settings.qth.longitude = longitude.value;

        lastRow = 16;
        const Coordinate latitude =
            EnterCoordinate(program, lastRow, "Lat. (-90...90) : ", -90.0f, 90.0f);
        if (!latitude.entered) return;
        settings.qth.latitude = latitude.value;
    }

    program.confirmedQth = settings.qth;
    program.qthConfirmed = 1;
    AskSaveSettings(program, lastRow);
}

LocatorValue DecodeLocator(Program& program, const std::string& upperText) {
    WriteAt(program, kFooterRow, 1, std::string(40, ' '));
    LocatorValue result = DecodeLocatorText(upperText);
    if (!result.valid) program.platform.Beep();
    return result;
}

LocatorValue EnterLocator(Program& program, int promptRow) {
    for (;;) {
        WriteAt(program, promptRow, 39, std::string(15, ' '), false);
        WriteAt(program, promptRow, 31, "Locator      : ", true);
        const std::string text = InputLine(program.platform);
        if (text.empty()) {
            WriteAt(program, kFooterRow, 1, std::string(40, ' '));
            return {};
        }
        const LocatorValue result = DecodeLocator(program, AsciiUpper(text));
        if (result.valid) return result;
        WriteAt(program, kFooterRow, 1, "  No valid locator       ");
    }
}

}  // namespace tav
