/*
 * Builds the page header through the output channel of the chosen device, then draws the footer on
 * the screen. StartListing calls it for the first page, and DayChangeOutput calls it again at each
 * new day of a printer or file listing. The pass rows follow from row 6.
 */
#include "listing/ListingHeader.h"

#include <cmath>
#include <string>

#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/Settings.h"
#include "platform/NumberText.h"

namespace tav {

void BeginListingPage(Program& program, double scanTime) {
    VirtualScreen& screen = program.Screen();
    const bool toScreen = program.outputDevice == OutputDevice::Screen;
    screen.Clear();
    OutputChannel& out = program.Files().Output(ChannelOf(program.outputDevice));
    // Printer and file pages run on in one stream, so two blank lines set each header off from the
    // rows before it.
    if (!toScreen) {
        out.EndLine();
        out.EndLine();
    }
    screen.Locate(2, 2);
    screen.SetCursorVisible(false);
    if (!toScreen) ShowPleaseWait(program);

    out.Write("TAV V.2.0/US");
    out.Tab(20);
    // Only the whole day shows: 18:00 on 1 January 1985 is 2557.75 and gives 2557. DayChangeOutput
    // rewrites this field at row 2, column 20, so the two columns must agree.
    out.Write("T#:" + BasicNumber(static_cast<long>(std::floor(scanTime))));
    if (!toScreen) {
        out.Tab(35);
        // From column 35, 24 characters end at column 58, clear of the QTH text at 61.
        out.Write(program.elementFileName.substr(0, 24));
    }
    out.Tab(61);
    out.Write("QTH : " + FormatUsing("###.#", program.activeQth.longitude) + " /" +
              FormatUsing("###.#", program.activeQth.latitude));
    out.EndLine();
    PrintRule(program);
    out.Write("   Day         Obj.          AOS (" + TimeModeText(program.settings) + ") LOS" +
              "  Duration maxEl  Az(AOS)  Satel.:" + FormatUsing("###", program.table.satCount));
    out.EndLine();
    screen.Locate(5, 1);
    screen.SetCursorVisible(false);
    PrintRule(program);

    if (toScreen) {
        DrawSingleFrame(program, 3, 1);
        screen.Locate(23, 1);
        PrintRule(program);
        WriteAt(program, kFooterRow, 3, "Continue: <Space>");
    }
    // Columns 32 to 80 only: the rest of a long name would spill into row 25
    // and could scroll the screen, and from column 64 it is overwritten anyway.
    WriteAt(program, kFooterRow, 32, program.elementFileName.substr(0, 49));
    WriteAt(program, kFooterRow, 64, "q(uit): Cancel ", false);
    screen.Locate(6, 1);
    screen.SetCursorVisible(false);
}

void ShowPleaseWait(Program& program) {
    WriteAt(program, 13, 30, "...Please wait......  ");
    program.Screen().NewLine();
}

}  // namespace tav
