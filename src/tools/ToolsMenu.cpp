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

// The "n" of a keep question, echoed in lower case, then an empty line.
void EchoNo(Program& program) {
    VirtualScreen& screen = program.Screen();
    screen.Write("n");
    screen.NewLine();
    screen.NewLine();
}

void CreatePath(Program& program) {
    Settings& settings = program.settings;
    WriteAt(program, kFooterRow, 3, std::string(30, ' '));
    WriteAt(program, 3, 30, " D E F I N E   P A T H  ");

    WriteAt(program, 9, 12, "With this function you can define diskdrive and directory ", true);
    WriteAt(program, 10, 12, "where you will save your Keplerian data files. Without ");
    WriteAt(program, 11, 12, "such definition the program looks for the data files in   ");
    WriteAt(program, 12, 12, "the actual directory.                                     ");
    WriteAt(program, 13, 12, std::string(67, ' '));
    WriteAt(program, 14, 12, "If you press <RETURN> immediately no path will be defined ");
    WriteAt(program, 15, 12, "and saved.                                                ");
    WriteAt(program, 16, 12, std::string(58, ' '));
    WriteAt(program, 17, 12, "Former path      : " + settings.dataPath);
    program.Screen().NewLine();
    WriteAt(program, 19, 12, "Keep it?    (y/n): ");
    if (WaitYesNo(program)) return;

    EchoNo(program);
    WriteAt(program, 21, 12, "New path         : ");
    std::string path = InputLine(program.platform);
    if (!path.empty() && path.back() != '\\') path += '\\';
    settings.dataPath = AsciiUpper(path);

    program.Screen().SetCursorVisible(false);
    SaveSettings(program);
}

void CreateMask(Program& program) {
    Settings& settings = program.settings;
    WriteAt(program, kFooterRow, 2, std::string(30, ' '));
    WriteAt(program, 3, 30, " D E F I N E   M A S K ");

    WriteAt(program, 9, 12, "Before loading a file with Keplerian data you will look", true);
    WriteAt(program, 10, 12, "into the selected directory. Create a mask to sort out");
    WriteAt(program, 11, 12, "certain files only. It is recommended to use a common");
    WriteAt(program, 12, 12, "extension to filter out your modified kep files. You may ");
    WriteAt(program, 13, 12, "wish to use .sf for extension. SF stands for Satellite");
    WriteAt(program, 14, 12, "File and characterizes your specially modified kep-file");
    WriteAt(program, 15, 12, "in use, e.g. '310a.sf' for modified AMSAT file or '310n.sf'");
    WriteAt(program, 16, 12, "for a modified NASA 2line file.");
    WriteAt(program, 17, 12, "Thus the DOS mask would be: *.sf                    ");
    WriteAt(program, 18, 12, std::string(45, ' '));
    WriteAt(program, 19, 12, "Former mask : " + settings.fileMask);
    WriteAt(program, 20, 12, "Keep it? (y/n): ");
    if (WaitYesNo(program)) return;

    EchoNo(program);
    WriteAt(program, 20, 40, "By just pressing <Return>");
    WriteAt(program, 21, 40, "the mask *.* will be defined.");
    WriteAt(program, 22, 12, "New Mask       : ");
    const std::string mask = AsciiUpper(InputLine(program.platform));
    settings.fileMask = mask.empty() ? "*.*" : mask;

    program.Screen().SetCursorVisible(false);
    SaveSettings(program);
}

void TimeOffset(Program& program) {
    Settings& settings = program.settings;
    WriteAt(program, kFooterRow, 1, std::string(30, ' '));
    WriteAt(program, 3, 27, "    DEFINE TIME OFFSET       ");
    WriteAt(program, 12, 30,
            "Offset to UTC:     " + BasicNumber(static_cast<long>(settings.utcOffsetHours)));
    WriteAt(program, 14, 30, "Change value? (y/n) ", true);
    if (!WaitYesNo(program)) return;

    for (;;) {
        const long offset = InputNumber(program.platform, 16, 30, "New offset (max. +/-12)  ");
        if (offset >= -12 && offset <= 12) {
            settings.utcOffsetHours = static_cast<std::int16_t>(offset);
            break;
        }
        program.platform.Beep();
        WriteAt(program, 16, 55, std::string(6, ' '));
    }
    SaveSettings(program);
}

void OutputMode(Program& program) {
    Settings& settings = program.settings;
    WriteAt(program, kFooterRow, 1, std::string(30, ' '));
    WriteAt(program, 3, 27, "    OUTPUT UTC or LOCAL      ");
    WriteAt(program, 12, 30, "Output (UTC/Local): " + TimeModeText(settings));
    WriteAt(program, 14, 30, "Change value? (y/n) ", true);
    if (!WaitYesNo(program)) return;

    for (;;) {
        WriteAt(program, 16, 30, "Output (U/L) ", true);
        const std::string mode = AsciiUpper(InputLine(program.platform));
        if (mode == "U" || mode == "L") {
            SetTimeModeText(settings, mode);
            break;
        }
        program.platform.Beep();
        WriteAt(program, 16, 43, std::string(6, ' '));
    }
    SaveSettings(program);
}

}  // namespace

std::string ToolsMenu(Program& program) {
    WriteAt(program, 3, 27, "       T O O L S        ", false);
    WriteAt(program, 10, 30, "1... Create path      ");
    WriteAt(program, 12, 30, "2... Create mask       ");
    WriteAt(program, 14, 30, "3... Input location   ");
    WriteAt(program, 16, 30, "4... Time offset to UTC");
    WriteAt(program, 18, 30, "5... Output UTC/Local");
    WriteAt(program, kFooterRow, 3, "Main Menue: q(uit)           ");

    std::string key;
    for (;;) {
        key = program.platform.WaitKey();
        if (key == "q" || key == "Q") return key;
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') break;
        program.platform.Beep();
    }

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
