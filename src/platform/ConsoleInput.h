#pragma once
// The console's own line and number entry (LINE INPUT and INPUT): typed
// characters echo at the cursor, Backspace deletes the last one, Enter ends.

#include <string>

namespace tav {

class Platform;

// LINE INPUT: the text typed at the cursor, without the Enter. Commas and
// quotes are kept as typed. Extended keys are ignored; bytes 32-255 are
// taken, up to 255 of them (further keys beep).
std::string InputLine(Platform& platform);

// INPUT of a whole number with the prompt written at (row, col): blanks, an
// optional sign and digits within -32768..32767 (an empty answer is 0).
// Anything else is answered with "Redo from start" at (row + 1, col), under
// the prompt rather than on a new line so that the screen's frame stays
// whole; the typed text is blanked and the prompt is asked again in place.
long InputNumber(Platform& platform, int row, int col, const std::string& prompt);

}  // namespace tav
