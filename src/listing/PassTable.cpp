#include "listing/PassTable.h"

#include <cmath>
#include <string>

#include "core/Flow.h"
#include "core/Program.h"
#include "listing/ListingHeader.h"
#include "orbit/PassSearch.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

int TwoDigitValue(const std::string& text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Minutes from the hh:mm texts, so a pass over midnight (or one longer than a
// day) counts modulo a day, as the row has always shown it.
int DurationMinutes(const std::string& timesText) {
    int minutes = (TwoDigitValue(timesText, 8) - TwoDigitValue(timesText, 0)) * 60 +
                  (TwoDigitValue(timesText, 11) - TwoDigitValue(timesText, 3));
    if (minutes < 0) minutes += 1440;
    return minutes;
}

}  // namespace

[[noreturn]] void RunPassScan(Program& program) {
    StartPassSearch(program.passSearch, program.table);
    for (;;) {
        if (program.outputDevice == OutputDevice::PrinterOrFile &&
            program.scan.scanTime > program.scan.endTime) {
            // The channel stays open until the main menu, but the listing
            // is whole on the disk already while the title screen waits.
            program.Files().Output(ChannelOf(program.outputDevice)).Flush();
            program.Screen().Clear();
            ShowTitleScreen();
        }
        ScanStep(program);
        if (program.platform.InKey() == "q") {
            program.Screen().Clear();
            EnterMainMenu();
        }
    }
}

void ScanStep(Program& program) {
    const auto found =
        SearchStep(program.passSearch, program.table, program.scan, program.activeQth);
    for (const std::int16_t slot : found) PrintPassRow(program, slot);
    if (AdvanceScan(program.scan, program.passSearch)) DayChangeOutput(program);
}

void PrintPassRow(Program& program, int slot) {
    if (program.keepPassRow && !program.keepPassRow(slot)) return;
    const PassRecord& pass = program.passSearch.passes[slot];
    OutputChannel& out = program.Files().Output(ChannelOf(program.outputDevice));
    out.Write(" " + program.scan.calendar.dateText);
    out.Tab(15);
    out.Write((pass.passName + std::string(10, ' ')).substr(0, 11));
    out.Write("   " + pass.timesText);
    out.Write("   " + FormatUsing("####", DurationMinutes(pass.timesText)));
    out.Write("    " + FormatUsing("###", pass.maxElevation));
    out.Write("     " + FormatUsing("###", pass.aosAzimuth));
    out.EndLine();
    PageFullPause(program);
}

void PageFullPause(Program& program) {
    VirtualScreen& screen = program.Screen();
    // Printer and file rows never wait, wherever the screen cursor stands.
    if (program.outputDevice != OutputDevice::Screen || screen.CursorRow() <= 22) return;
    for (;;) {
        const std::string key = program.platform.WaitKey();
        if (key == " ") break;
        if (key == "Q" || key == "q") EnterMainMenu();
        program.platform.Beep();
    }
    screen.SetTextWindow(6, 22);
    screen.Clear();
    screen.ResetTextWindow();
    screen.Locate(6, 1);
    screen.SetCursorVisible(false);
}

void DayChangeOutput(Program& program) {
    if (program.outputDevice != OutputDevice::Screen) {
        BeginListingPage(program);
        return;
    }
    VirtualScreen& screen = program.Screen();
    const int row = screen.CursorRow();
    screen.Locate(2, 20);
    OutputChannel& out = program.Files().Output(1);
    out.Write("T#:" + BasicNumber(static_cast<long>(std::floor(program.scan.scanTime))));
    out.EndLine();
    screen.Locate(row, 1);
}

}  // namespace tav
