#include "listing/ListingRun.h"

#include <memory>
#include <string>

#include "core/Flow.h"
#include "core/Program.h"
#include "core/ScreenKit.h"
#include "core/StatusClock.h"
#include "elements/ElementFileChooser.h"
#include "listing/FieldEditor.h"
#include "listing/ListingHeader.h"
#include "listing/PassTable.h"
#include "orbit/Calendar.h"
#include "platform/ConsoleInput.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

// The length of a full DOS name: eight characters, a dot and three more, as in ELEMENTS.TXT.
constexpr std::size_t kMaxFileName = 12;

void HideCursor(Program& program) { program.Screen().SetCursorVisible(false); }

// Typed digits padded to two with a leading zero (three typed stay three).
std::string PadToTwo(const std::string& digits) {
    return digits.size() < 2 ? "0" + digits : digits;
}

// A field at column 50 of row; the editor fills in its results.
FieldEntry Field(int row, int lastColumn, int minimum, int maximum) {
    FieldEntry entry;
    entry.row = row;
    entry.lastColumn = lastColumn;
    entry.minimum = minimum;
    entry.maximum = maximum;
    return entry;
}

// The hour, minute and second fields share one rule: typed digits replace the
// default, an entered zero gives "00", Enter alone keeps the default.
std::string AskTimePart(Program& program, int row, int maximum, const std::string& defaultText) {
    WriteAt(program, row, 50, defaultText);
    FieldEntry entry = Field(row, 52, 0, maximum);
    EditNumberField(program, entry);
    // A value of 0 alone cannot tell a typed zero from Enter, hence the separate flag. With the
    // default "14", typing 7 gives "07", typing 0 gives "00" and Enter keeps "14".
    if (entry.value > 0) return PadToTwo(entry.typed);
    if (entry.zeroEntered) return "00";
    return defaultText;
}

// The default comes twice, as padded text to show and as the number to return. No date part can be
// 0, so a value of 0 simply means the default and no zero flag is needed.
int AskDatePart(Program& program, int row, int lastColumn, int minimum, int maximum,
                const std::string& defaultText, int defaultValue) {
    WriteAt(program, row, 50, defaultText);
    FieldEntry entry = Field(row, lastColumn, minimum, maximum);
    EditNumberField(program, entry);
    return entry.value > 0 ? entry.value : defaultValue;
}

// Unlike a date part, a typed 0 has to win over the default: otherwise 0 days and 6 hours would
// become 1 day and 6 hours.
int AskDurationPart(Program& program, int row, int maximum, int defaultValue) {
    WriteAt(program, row, 49, BasicNumber(defaultValue));
    FieldEntry entry = Field(row, 52, 0, maximum);
    EditDurationField(program, entry);
    // A "0" ends the field unchecked, so 4 then 0 gives 40 whatever the range.
    if (entry.value > 0 || entry.zeroKeyLast) return entry.value;
    return defaultValue;
}

}  // namespace

void ChooseOutputDevice(Program& program) {
    DrawScreenFrames(program);
    WriteAt(program, 3, 27, "     CREATE LISTS         ", false);
    program.footerText = "Cancel : q(uit)       ";
    ClearWorkArea(program);
    DrawHeader(program);

    WriteAt(program, 13, 17, "Output to:   Screen............  1");
    WriteAt(program, 14, 30, "Printer...........  2");
    WriteAt(program, 15, 30, "File..............  3");
    WriteAt(program, 17, 30, "      Your choice: ");

    program.outputDevice = OutputDevice::Screen;
    WriteAt(program, 17, 49, BasicNumber(static_cast<int>(program.outputDevice)));
    FieldEntry entry = Field(17, 51, 1, 3);
    EditNumberField(program, entry);
    if (entry.value > 0) program.outputDevice = static_cast<OutputDevice>(entry.value);

    program.currentFile = "LPT1";
    if (program.outputDevice == OutputDevice::FileBeingNamed) AskOutputFileName(program);

    HideCursor(program);
    program.Files().Close(2);
    // The printer is opened here, before the start is asked, so that a
    // missing spooler is reported at once. A listing never takes the place of
    // the element file it lists or of the settings: either would be read back
    // as garbage on the next start.
    if (program.outputDevice == OutputDevice::PrinterOrFile) {
        program.Files().OpenOutputKeeping(ChannelOf(OutputDevice::PrinterOrFile),
                                          program.currentFile,
                                          {program.elementFileName, kSettingsFile});
    }
}

// Asks until the name fits the length limit, then turns FileBeingNamed into PrinterOrFile, the
// only value besides Screen that the later steps test for. An empty name passes the length check
// and means cancel.
void AskOutputFileName(Program& program) {
    for (;;) {
        WriteAt(program, kFooterRow, 3, "Cancel: press <RETURN>> ");
        WriteAt(program, 20, 30, "Filename (DOS-format): ");
        program.currentFile = InputLine(program.platform);
        if (program.currentFile.size() <= kMaxFileName) break;
        program.platform.Beep();
        // The prompt starts at column 30 and is 23 characters long, so the typed name begins at
        // column 53; this blanks columns 53 to 72 before the next try.
        WriteAt(program, 20, 53, std::string(20, ' '));
    }
    ClearFooterRow(program);
    program.outputDevice = OutputDevice::PrinterOrFile;
    if (program.currentFile.empty()) {
        // The device goes back to Screen before leaving, so that no file output stays selected
        // without a name.
        program.outputDevice = OutputDevice::Screen;
        EnterMainMenu();
    }
    WriteAt(program, kFooterRow, 3, "q(uit): Cancel      ", false);
}

StartChoice AskStartTime(Program& program) {
    const bool local = program.settings.timeMode == TimeMode::Local;
    WriteAt(program, 9, 24, std::string("Start ") + (local ? "(Local time)" : "(UTC)"));
    WriteAt(program, 11, 30, "Day................ ");
    WriteAt(program, 12, 30, "Month..............");
    WriteAt(program, 13, 30, "Year (4 digit).....");
    WriteAt(program, 15, 30, "Hour...............");
    WriteAt(program, 16, 30, "Minute.............");
    WriteAt(program, 17, 30, "Second.............");

    // The status clock keeps listing time, the scale the start is asked in.
    const ClockDate today = ReadClockDate(program);
    const int hour = ClockTimePart(program, 1);
    const int minute = ClockTimePart(program, 2);
    ListingCalendar calendar;
    calendar.day = static_cast<std::int16_t>(today.day);
    calendar.month = static_cast<std::int16_t>(today.month);
    // The clock gives century and year apart: 20 and 24 make 2024.
    calendar.year = static_cast<std::int16_t>(today.century * 100 + today.year);
    // The date prompts cut their defaults out of this dd-mm-yyyy text by position: "05-03-2024"
    // yields "05", "03" and "2024". A change to the layout in FormatDate would break them.
    const std::string dateText = FormatDate(calendar);

    StartChoice start;
    start.day = AskDatePart(program, 11, 52, 1, 31, dateText.substr(0, 2), calendar.day);
    start.month = AskDatePart(program, 12, 52, 1, 12, dateText.substr(3, 2), calendar.month);
    start.year = AskDatePart(program, 13, 54, 1985, 2099, dateText.substr(dateText.size() - 4),
                             calendar.year);
    const std::string hourText = AskTimePart(program, 15, 23, TwoDigits(hour));
    const std::string minuteText = AskTimePart(program, 16, 59, TwoDigits(minute));
    const std::string secondText = AskTimePart(program, 17, 59, "00");
    // SetStartTime reads this text at the fixed positions 0, 3 and 6, two characters each, which
    // is why a single typed digit is padded: "07:05:00" is read as 7 + 5/60 hours.
    start.timeText = hourText + ":" + minuteText + ":" + secondText;
    HideCursor(program);
    return start;
}

// The result is in days: 1 day and 12 hours give 1.5, and Enter twice gives 1.0. Zero for both
// gives 0, and the scan then still makes one step, since it ends only once scanTime has passed
// endTime.
double AskDuration(Program& program) {
    WriteAt(program, 13, 17, "How long?:   Days...............");
    WriteAt(program, 14, 30, "Hours..............");
    const int days = AskDurationPart(program, 13, 31, 1);
    const int hours = AskDurationPart(program, 14, 24, 0);
    return days + hours / 24.0;
}

void StartListing(Program& program, ListingScan& run, const StartChoice& start, double duration) {
    // This comes first because the page header already shows the day number from scanTime.
    SetStartTime(run.scan, start.day, start.month, start.year, start.timeText, duration);
    HideClock(program);
    BeginListingPage(program, run.scan.scanTime);
    // Nothing may interrupt the listing; the main menu switches it on again.
    program.platform.DisableTimer();
    // SetStartTime leaves this field alone, yet each propagation of the search is given it, so it
    // must be set before the scan starts. An offset of 6 hours is 0.25 day.
    run.scan.offsetDays = program.listingOffsetHours / 24.0;
    RunPassScan(program, run);
}

void ListingRun(Program& program) {
    // A true result goes back to the menu here, before a device is chosen or an output opened.
    if (LoadElementFile(program)) RedrawMainMenu();

    StartChoice start;
    // Screen listings ask no duration; the value is passed on unused.
    double duration = 1.0;
    // Only the dialog is covered: a cancel in any of its fields arrives here as ListingCancelled.
    // Once the scan runs, "q" leaves through EnterMainMenu instead.
    try {
        HideCursor(program);
        ClearFooterRow(program);
        ChooseOutputDevice(program);
        ClearWorkArea(program);
        start = AskStartTime(program);
        ClearWorkArea(program);
        if (program.outputDevice == OutputDevice::PrinterOrFile) {
            ClearWorkArea(program);
            duration = AskDuration(program);
        }
        ClearFooterRow(program);
    } catch (const ListingCancelled&) {
        EnterMainMenu();
    }
    // On the heap: the search holds a record for every slot of the table.
    const auto run = std::make_unique<ListingScan>();
    StartListing(program, *run, start, duration);
}

}  // namespace tav
