#pragma once

#include <string>

#include "elements/ElementReaders.h"

namespace tav {

struct Program;

// Opens the file (a DOS name), parses its bytes (ParseElements) and fills the
// table with at most 300 sets.
// False (after "No valid data found      " for three seconds) when no format
// is found. Sets currentFile to the file.
bool ReadElementFile(Program& program, const std::string& file);

// Blanks rows first to last from column 3 (76 blanks each), and the footer
// rows (row 24: 80 blanks from column 1, row 25: 78 blanks).
void BlankRowsFromColumn3(Program& program, int first, int last);
void BlankFooterRows(Program& program);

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
