#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tav {

struct Program;

// The AMSAT reader's keys 1 to 9: suffixes of the line labels, so that
// "Epoch time:", "RA of node:" and the like match whatever precedes them.
inline constexpr std::array<std::string_view, 10> kAmsatKeys = {
    "", "time:", "nation:", "node:", "city:", "igee:", "maly:", "motion:", "rate:", "rev:"};

// Opens the file (a DOS name), recognises the format (OMM CSV or JSON, AMSAT,
// two-line) and fills the table.
// False (after "No valid data found      " for three seconds) when no format
// is found. Sets currentFile to the file.
bool ReadElementFile(Program& program, const std::string& file);
// Both readers start at the first byte of the open channel, set satCount and
// close the channel.
void ReadAmsatRecords(Program& program, int channel);
void ReadTwoLineRecords(Program& program, int channel);

// The end of an accepted record, shared by both readers: the slot is stored
// from rawElements and prepared, and n moves on. False once the table is full.
bool AcceptRecord(Program& program, int& n);
// Closes the reader's channel and counts the slots filled before n.
void FinishReading(Program& program, int channel, int n);

// Blanks rows first to last from column 3 (76 blanks each), and the footer
// rows (row 24: 80 blanks from column 1, row 25: 78 blanks).
void BlankRowsFromColumn3(Program& program, int first, int last);
void BlankFooterRows(Program& program);

// Text helpers of the readers and the chooser.
inline bool BeginsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}
inline std::string TrimTrailingBlanks(std::string text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// Closes an input channel that a failure or a jump leaves open, so that
// failed loads do not use up the free channel numbers.
class InputChannelGuard {
public:
    InputChannelGuard(Program& program, int channel) : program(program), channel(channel) {}
    ~InputChannelGuard();
    InputChannelGuard(const InputChannelGuard&) = delete;
    InputChannelGuard& operator=(const InputChannelGuard&) = delete;

private:
    Program& program;
    int channel;
};

}  // namespace tav
