/*
 * Asks for the observer's position and stores it in the settings. InputLocation first offers a
 * locator prompt through EnterLocator; an empty answer there leads on to separate longitude and
 * latitude prompts. Once either way is complete, the position is copied to the program's confirmed
 * one and the user is asked about saving. Refused input is asked for again, and an empty answer is
 * the way out of a prompt.
 */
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

constexpr std::string_view kLocatorHint = "Long/Lat instead of Locator: <RETURN>";

// Reads the settings afresh at each call, so InputLocation can call it again after a locator is
// accepted and the same line then shows the new position.
void ShowFormerLocation(Program& program) {
    const Qth& qth = program.settings.qth;
    WriteAt(program, 22, 31,
            "Former (Long/Lat): " + FormatUsing("###.#", qth.longitude) + "/" +
                FormatUsing("###.#", qth.latitude));
}

// The flag is separate from the value because 0.0 is a valid longitude and latitude and so cannot
// stand for an empty answer.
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

        // Takes away the refusal text that an earlier round may have left in row 20.
        WriteAt(program, 20, 31, std::string(22, ' '));
        const double typed = ReadNumber(text, NumberMode::Field);
        // A value beyond the single range cannot be a coordinate; it is refused
        // before the narrowing, which would otherwise be undefined.
        const bool representable =
            std::isfinite(typed) && std::fabs(typed) <= std::numeric_limits<float>::max();
        const float value = representable ? static_cast<float>(typed) : 0.0f;
        if (representable && value >= low && value <= high) return {true, value};

        // The blanks cover columns 46 to 59 and may take the end of the prompt with them; the next
        // round writes the prompt again.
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

    // Follows the prompt last shown: 12 for the locator, then 14 and 16 for the coordinates.
    // AskSaveSettings receives it at the end.
    int lastRow = 12;
    const LocatorValue locator = EnterLocator(program, lastRow);
    if (locator.valid) {
        settings.qth = locator.qth;
        ShowFormerLocation(program);
    } else {
        // The cancel hint is shorter than the locator hint it replaces; the
        // blanks after it take the hint's last characters away as well.
        const std::string cancelHint = "Cancel : press <RETURN>        ";
        // The subtraction is unsigned, so the cancel hint with its blanks must not grow longer
        // than kLocatorHint.
        WriteAt(program, 8, 31,
                cancelHint + std::string(kLocatorHint.size() - cancelHint.size(), ' '));

        lastRow = 14;
        const Coordinate longitude =
            EnterCoordinate(program, lastRow, "Long. (0...359.9): ", 0.0f, 359.99f);
        // Leaving here keeps the old position and skips both the confirmation and the question
        // about saving.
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
        // The blanks reach from column 39 to 53 and overlap the label, which ends at column 45.
        // They therefore have to be written before it.
        WriteAt(program, promptRow, 39, std::string(15, ' '), false);
        WriteAt(program, promptRow, 31, "Locator      : ", true);
        const std::string text = InputLine(program.platform);
        if (text.empty()) {
            WriteAt(program, kFooterRow, 1, std::string(40, ' '));
            return {};
        }
        const LocatorValue result = DecodeLocator(program, AsciiUpper(text));
        if (result.valid) return result;
        // Must come after DecodeLocator, which blanks the footer row and would wipe this message.
        // It then stays until the next answer.
        WriteAt(program, kFooterRow, 1, "  No valid locator       ");
    }
}

}  // namespace tav
