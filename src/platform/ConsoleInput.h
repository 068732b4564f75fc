#pragma once
// The console's own line and number entry (LINE INPUT and INPUT): typed
// characters echo at the cursor, Backspace deletes the last one, Enter ends.

#include <string>

namespace tav {

class Platform;

// LINE INPUT: the text typed at the cursor, without the Enter. Commas and
// quotes are kept as typed. Extended keys are ignored.
std::string InputLine(Platform& platform);

// INPUT of a whole number with the prompt written at (row, col): text that is
// not a number is answered with "Redo from start" on the row below and the
// prompt is asked again at the same place.
long InputNumber(Platform& platform, int row, int col, const std::string& prompt);

}  // namespace tav
