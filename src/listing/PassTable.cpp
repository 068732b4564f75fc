#include "listing/PassTable.h"

#include <cmath>
#include <string>

#include "core/Flow.h"
#include "core/Program.h"
#include "listing/ListingHeader.h"
#include "orbit/Calendar.h"
#include "orbit/PassSearch.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

// Minutes between the shown hh:mm of AOS and LOS, so a pass over midnight (or
// one longer than a day) counts modulo a day, as the row has always shown it.
int DurationMinutes(const PassRecord& pass) {
    int minutes = MinuteOfDay(pass.losTime) - MinuteOfDay(pass.aosTime);
    if (minutes < 0) minutes += 1440;
    return minutes;
}

}  // namespace

[[noreturn]] void RunPassScan(Program& program, ListingScan& run) {
    StartPassSearch(run.search, program.table);
    for (;;) {
        if (program.outputDevice == OutputDevice::PrinterOrFile &&
            run.scan.scanTime > run.scan.endTime) {
            // The channel stays open until the main menu, but the listing
            // is whole on the disk already while the title screen waits.
            program.Files().Output(ChannelOf(program.outputDevice)).Flush();
            program.Screen().Clear();
            ShowTitleScreen();
        }
        ScanStep(program, run);
        if (program.platform.InKey() == "q") {
            program.Screen().Clear();
            EnterMainMenu();
        }
    }
}

void ScanStep(Program& program, ListingScan& run) {
    const auto found = SearchStep(run.search, program.table, run.scan, program.activeQth);
    for (const std::int16_t slot : found) PrintPassRow(program, run, slot);
    if (AdvanceScan(run.scan, run.search)) DayChangeOutput(program, run);
}

void PrintPassRow(Program& program, const ListingScan& run, int slot) {
    const PassRecord& pass = run.search.passes[slot];
    if (run.keepRow && !run.keepRow(slot, pass)) return;
    OutputChannel& out = program.Files().Output(ChannelOf(program.outputDevice));
    out.Write(" " + run.scan.calendar.dateText);
    out.Tab(15);
    out.Write((pass.passName + std::string(10, ' ')).substr(0, 11));
    out.Write("   " + FormatClockMinutes(pass.aosTime) + "   " + FormatClockMinutes(pass.losTime));
    out.Write("   " + FormatUsing("####", DurationMinutes(pass)));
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

void DayChangeOutput(Program& program, const ListingScan& run) {
    if (program.outputDevice != OutputDevice::Screen) {
        BeginListingPage(program, run.scan.scanTime);
        return;
    }
    VirtualScreen& screen = program.Screen();
    const int row = screen.CursorRow();
    screen.Locate(2, 20);
    OutputChannel& out = program.Files().Output(1);
    out.Write("T#:" + BasicNumber(static_cast<long>(std::floor(run.scan.scanTime))));
    out.EndLine();
    screen.Locate(row, 1);
}

}  // namespace tav
