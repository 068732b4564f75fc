/*
 * Shows the tools menu, waits for a valid key, runs the chosen action and hands the key back to
 * the caller. The actions for path, mask, time offset and output mode share one pattern: they draw
 * a title and the present value, ask a yes/no question and return if nothing is to change.
 * Otherwise they read a new value, put it into the program's settings and call SaveSettings. The
 * fixed texts sit in tables, while prompts and values are written at literal rows and columns that
 * have to fit around them.
 */
#include "tools/ToolsMenu.h"

#include <string>

#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/Settings.h"
#include "platform/AsciiText.h"
#include "platform/ConsoleInput.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

// The static texts of the tools screens, each row at its place and width.
// clang-format off
constexpr ScreenText kToolsMenu[] = {
    {3,  27, "       T O O L S", 24},
    {10, 30, "1... Create path", 22},
    {12, 30, "2... Create mask", 23},
    {14, 30, "3... Input location", 22},
    {16, 30, "4... Time offset to UTC", 23},
    {18, 30, "5... Output UTC/Local", 21},
    {kFooterRow, 3, "Main Menue: q(uit)", 29},
};

constexpr ScreenText kPathTitle[] = {
    {kFooterRow, 3, "", 30},
    {3, 30, " D E F I N E   P A T H", 24},
};
constexpr ScreenText kPathHelp[] = {
    {9,  12, "With this function you can define diskdrive and directory", 58},
    {10, 12, "where you will save your Keplerian data files. Without", 55},
    {11, 12, "such definition the program looks for the data files in", 58},
    {12, 12, "the actual directory.", 58},
    {13, 12, "", 67},
    {14, 12, "If you press <RETURN> immediately no path will be defined", 58},
    {15, 12, "and saved.", 58},
    {16, 12, "", 58},
};

constexpr ScreenText kMaskTitle[] = {
    {kFooterRow, 2, "", 30},
    {3, 30, " D E F I N E   M A S K", 23},
};
constexpr ScreenText kMaskHelp[] = {
    {9,  12, "Before loading a file with Keplerian data you will look"},
    {10, 12, "into the selected directory. Create a mask to sort out"},
    {11, 12, "certain files only. It is recommended to use a common"},
    {12, 12, "extension to filter out your modified kep files. You may", 57},
    {13, 12, "wish to use .sf for extension. SF stands for Satellite"},
    {14, 12, "File and characterizes your specially modified kep-file"},
    {15, 12, "in use, e.g. '310a.sf' for modified AMSAT file or '310n.sf'"},
    {16, 12, "for a modified NASA 2line file."},
    {17, 12, "Thus the DOS mask would be: *.sf", 52},
    {18, 12, "", 45},
};
// Kept apart from kMaskHelp because it applies only once the user has declined to keep the former
// mask. It starts at column 40, to the right of the question in row 20.
constexpr ScreenText kMaskDefault[] = {
    {20, 40, "By just pressing <Return>"},
    {21, 40, "the mask *.* will be defined."},
};

constexpr ScreenText kOffsetTitle[] = {
    {kFooterRow, 1, "", 30},
    {3, 27, "    DEFINE TIME OFFSET", 29},
};
constexpr ScreenText kModeTitle[] = {
    {kFooterRow, 1, "", 30},
    {3, 27, "    OUTPUT UTC or LOCAL", 29},
};
// clang-format on

// The "n" of a keep question, echoed in lower case, then an empty line.
void EchoNo(Program& program) {
    VirtualScreen& screen = program.Screen();
    screen.Write("n");
    screen.NewLine();
    screen.NewLine();
}

// Answering yes keeps the former path and returns before anything is changed or saved.
void CreatePath(Program& program) {
    Settings& settings = program.settings;
    WriteTexts(program, kPathTitle);
    program.Screen().SetCursorVisible(true);
    WriteTexts(program, kPathHelp);
    WriteAt(program, 17, 12, "Former path      : " + settings.dataPath);
    program.Screen().NewLine();
    WriteAt(program, 19, 12, "Keep it?    (y/n): ");
    if (WaitYesNo(program)) return;

    EchoNo(program);
    WriteAt(program, 21, 12, "New path         : ");
    std::string path = InputLine(program.platform);
    // The stored path ends in a backslash, so a file name can follow it directly: "C:\KEP" becomes
    // "C:\KEP\". An empty answer stays empty, since a lone backslash would mean the root directory
    // instead of no path.
    if (!path.empty() && path.back() != '\\') path += '\\';
    settings.dataPath = AsciiUpper(path);

    program.Screen().SetCursorVisible(false);
    SaveSettings(program);
}

// Works like CreatePath, with a yes keeping the former mask, but an empty answer here is replaced
// by a default.
void CreateMask(Program& program) {
    Settings& settings = program.settings;
    WriteTexts(program, kMaskTitle);
    program.Screen().SetCursorVisible(true);
    WriteTexts(program, kMaskHelp);
    WriteAt(program, 19, 12, "Former mask : " + settings.fileMask);
    WriteAt(program, 20, 12, "Keep it? (y/n): ");
    if (WaitYesNo(program)) return;

    EchoNo(program);
    WriteTexts(program, kMaskDefault);
    WriteAt(program, 22, 12, "New Mask       : ");
    const std::string mask = AsciiUpper(InputLine(program.platform));
    // An empty answer selects all files. Other input is stored in upper case, so "*.sf" becomes
    // "*.SF".
    settings.fileMask = mask.empty() ? "*.*" : mask;

    program.Screen().SetCursorVisible(false);
    SaveSettings(program);
}

// The question is the reverse of the one for path and mask: here yes goes on to the input, and no
// leaves the settings as they are.
void TimeOffset(Program& program) {
    Settings& settings = program.settings;
    WriteTexts(program, kOffsetTitle);
    WriteAt(program, 12, 30,
            "Offset to UTC:     " + BasicNumber(static_cast<long>(settings.utcOffsetHours)));
    WriteAt(program, 14, 30, "Change value? (y/n) ", true);
    if (!WaitYesNo(program)) return;

    for (;;) {
        const long offset = InputNumber(program.platform, 16, 30, "New offset (max. +/-12)  ");
        // The range is checked on the long value before it is narrowed, so the cast to 16 bits
        // cannot change it. Both ends count: -12 and 12 are accepted, 13 is asked for again.
        if (offset >= -12 && offset <= 12) {
            settings.utcOffsetHours = static_cast<std::int16_t>(offset);
            break;
        }
        program.platform.Beep();
        // Column 55 is the prompt's column 30 plus its 25 characters, so the blanks remove the
        // refused answer and leave the prompt. A change to the prompt's length has to be carried
        // over to this column.
        WriteAt(program, 16, 55, std::string(6, ' '));
    }
    SaveSettings(program);
}

void OutputMode(Program& program) {
    Settings& settings = program.settings;
    WriteTexts(program, kModeTitle);
    WriteAt(program, 12, 30, "Output (UTC/Local): " + TimeModeText(settings));
    WriteAt(program, 14, 30, "Change value? (y/n) ", true);
    if (!WaitYesNo(program)) return;

    for (;;) {
        WriteAt(program, 16, 30, "Output (U/L) ", true);
        const std::string mode = AsciiUpper(InputLine(program.platform));
        // The whole answer must be one letter, in either case: "u" passes as "U", while "UTC" is
        // refused.
        if (mode == "U" || mode == "L") {
            SetTimeModeText(settings, mode);
            break;
        }
        program.platform.Beep();
        // The 13 characters of the prompt starting at column 30 end just before column 43, where
        // the refused answer begins.
        WriteAt(program, 16, 43, std::string(6, ' '));
    }
    SaveSettings(program);
}

}  // namespace

// Handles one choice per call and does not loop back to the menu; showing it again is up to the
// caller.
std::string ToolsMenu(Program& program) {
    program.Screen().SetCursorVisible(false);
    WriteTexts(program, kToolsMenu);

    std::string key;
    for (;;) {
        key = program.platform.WaitKey();
        // Quitting returns before the work area is cleared, with the key in the case it was typed.
        if (key == "q" || key == "Q") return key;
        // The size test comes first: it guards key[0] against an empty string and refuses longer
        // key strings that happen to begin with a digit. Whatever gets past this line matches a
        // case of the switch below.
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') break;
        program.platform.Beep();
    }

    // Done before the switch so that choice 3 also leaves a cleared area for the caller.
    ClearWorkArea(program);
    switch (key[0]) {
        case '1':
            CreatePath(program);
            break;
        case '2':
            CreateMask(program);
            break;
        case '3':
            break;  // the main menu runs the location entry on this screen
        case '4':
            TimeOffset(program);
            break;
        case '5':
            OutputMode(program);
            break;
    }
    return key;
}

}  // namespace tav
