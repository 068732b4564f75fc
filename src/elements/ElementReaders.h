#pragma once
// The format readers behind ParseElements. Each reads from the cursor's
// first byte and hands its records to the collector.

#include <cstdint>
#include <string>
#include <string_view>

#include "elements/ByteCursor.h"
#include "elements/ElementParser.h"
#include "elements/OmmReader.h"

namespace tav {

// Text helpers of the readers and the chooser.
inline bool BeginsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}
inline std::string TrimTrailingBlanks(std::string text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// A two-line or AMSAT file, or None, by its text (the test is ParseElements').
ElementFormat DetectTextFormat(std::string_view bytes);

void ReadAmsatSets(ByteCursor& bytes, ElementCollector& sets);
void ReadTwoLineSets(ByteCursor& bytes, ElementCollector& sets);

// From the cursor's position, the first line that is not blank decides:
// a JSON text when it begins with "[" or "{", a CSV header when it names at
// least OBJECT_NAME, EPOCH and MEAN_MOTION, otherwise no OMM file. A UTF-8
// byte order mark before it is passed over.
OmmForm DetectOmmForm(ByteCursor& bytes);
// A JSON text without an object that has OBJECT_NAME, EPOCH and MEAN_MOTION
// is no OMM file after all: false, with nothing collected.
bool ReadOmmSets(std::string_view bytes, OmmForm form, ElementCollector& sets);
// The rows of a CSV OMM file from the record that starts at from (past the
// header; the header is read again from the start of bytes). Objects are
// numbered from 1 within the piece.
void ReadOmmCsvPiece(std::string_view bytes, std::uint64_t from, ElementCollector& sets);
// Where the rows of a CSV OMM file start: past the header and the blank lines before it.
std::uint64_t OmmCsvRowsStart(std::string_view bytes);

}  // namespace tav
