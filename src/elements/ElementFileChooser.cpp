#include "elements/ElementFileChooser.h"

#include <string>

#include "core/Program.h"
#include "core/ScreenKit.h"
#include "elements/ElementFileReader.h"
#include "platform/DirListing.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

constexpr int kListTop = 9;
constexpr int kListBottom = 20;
constexpr int kMaxEntries = kTableSlots - 1;  // dirEntries 1 to 320
constexpr std::size_t kMaxTypedDigits = 5;
const std::string kFrameLine = "\xb3";
const std::string kListingFile = "dir.dat";

// The list window scrolls the frame's vertical lines with it; row 20 gets
// them back.
void RedrawFrameLines(VirtualScreen& screen) {
    screen.Locate(kListBottom, 80);
    screen.Write(kFrameLine);
    screen.Locate(kListBottom, 1);
    screen.Write(kFrameLine);
}

// "AMSAT    TXT" gives AMSAT.TXT; an entry without extension keeps a lone point.
// "." and ".." stay as they are listed, so that the failure to read them as a
// file names what the user picked, not "..." or "..".
std::string FileNameOfEntry(const std::string& entry) {
    const std::string name = TrimTrailingBlanks(entry.substr(0, 8));
    const std::string extension =
        TrimTrailingBlanks(entry.size() > 3 ? entry.substr(entry.size() - 3) : entry);
    if ((name == "." || name == "..") && extension.empty()) return name;
    return name + "." + extension;
}

int ValueOf(const std::string& digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Waits for a number from 1 to n, typed at the cursor. Returns 0 when ESC
// ends the choice.
int TakeChoice(Program& program, int n) {
    VirtualScreen& screen = program.Screen();
    std::string typed;
    for (;;) {
        const std::string key = program.platform.WaitKey();
        if (key == Keys::Escape) return 0;
        if (key == Keys::Enter) {
            const int value = ValueOf(typed);
            if (value >= 1 && value <= n) return value;
            // Nothing on the list has this number: the digits go and a new
            // number is awaited.
            program.platform.Beep();
            const int row = screen.CursorRow();
            const int col = screen.CursorCol() - static_cast<int>(typed.size());
            screen.Locate(row, col);
            screen.Write(std::string(typed.size(), ' '));
            screen.Locate(row, col);
            typed.clear();
        } else if (key == Keys::Backspace) {
            if (typed.empty()) continue;
            const int row = screen.CursorRow();
            const int col = screen.CursorCol() - 1;
            screen.Locate(row, col);
            screen.Write(" ");
            screen.Locate(row, col);
            typed.pop_back();
            if (ValueOf(typed) > n) program.platform.Beep();
        } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            // Five digits already say more than any list holds; a sixth
            // would only risk the number's range.
            if (typed.size() >= kMaxTypedDigits) {
                program.platform.Beep();
                continue;
            }
            screen.Write(key);
            typed += key;
            if (ValueOf(typed) > n) program.platform.Beep();
        } else {
            program.platform.Beep();
        }
    }
}

}  // namespace

void ListElementFiles(Program& program) {
    VirtualScreen& screen = program.Screen();
    Channels& files = program.Files();

    screen.SetCursorVisible(false);
    screen.Locate(7, 3);
    screen.Write("Available Keplerian data in  " + program.currentFile + " : ");
    BlankRowsFromColumn3(program, kListTop, kListBottom);

    // TAV lists the directory itself: no text of the settings ever reaches
    // a command line.
    screen.Locate(kListTop, 3);
    WriteDirListing(program.settings.dataPath, program.settings.fileMask, kListingFile);

    const int channel = files.FreeChannel();
    files.OpenInput(channel, kListingFile);
    const InputChannelGuard guard(program, channel);
    int n = 0;
    screen.SetTextWindow(kListTop, kListBottom);
    {
        // Resets the text window on the way out, a failure's way too, which
        // leaves the whole screen to the failure handler. It must be gone
        // before the cursor is placed for the choice: the reset homes it.
        struct WindowReset {
            VirtualScreen& screen;
            ~WindowReset() { screen.ResetTextWindow(); }
        } windowReset{screen};
        screen.Locate(kListTop, 3);

        int column = 0;
        while (n < kMaxEntries && !files.AtEnd(channel)) {
            const std::string line = files.ReadLine(channel);
            // Headings and summary lines are indented; blank lines pass too.
            if (line.empty() || line[0] == ' ') continue;
            ++n;
            std::string& entry = program.dirEntries[static_cast<std::size_t>(n)];
            entry = line.substr(0, 12);
            if (++column > 3) {
                column = 1;
                const int row = screen.CursorRow();
                if (row == kListBottom) RedrawFrameLines(screen);
                screen.Locate(row, 3);
            }
            screen.Write(FormatUsing("###", n) + "  " + entry);
            screen.NextZone();
        }
        program.dirCount = static_cast<std::int16_t>(n);
        RedrawFrameLines(screen);
    }
    files.Close(channel);
    screen.Locate(kListTop, 3);
}

bool LoadElementFile(Program& program) {
    VirtualScreen& screen = program.Screen();
    program.platform.EnableTimer();

    for (;;) {
        screen.Locate(3, 28);
        screen.Write("   LOADING SOURCE FILE    ");
        BlankRowsFromColumn3(program, 7, 22);
        screen.Locate(kFooterRow, 3);
        screen.Write("Cancel : <ESC>     ");

        program.currentFile = program.settings.dataPath;
        ListElementFiles(program);
        const int n = program.dirCount;
        if (n > 0) {
            screen.Locate(22, 30);
            screen.SetCursorVisible(true);
            screen.Write("Choice  (1 - " + std::to_string(n) + ") ");
        }

        const int choice = TakeChoice(program, n);
        if (choice == 0) return true;  // ESC

        program.elementFileName =
            program.currentFile +
            FileNameOfEntry(program.dirEntries[static_cast<std::size_t>(choice)]);

        BlankRowsFromColumn3(program, 7, 22);
        BlankFooterRows(program);
        screen.SetCursorVisible(false);
        if (ReadElementFile(program, program.elementFileName)) return false;
    }
}

}  // namespace tav
