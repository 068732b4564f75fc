#pragma once

namespace tav {

struct Program;

// Sets the AMSAT keys (amsatKeys 1 to 9).
void SetAmsatKeys(Program& program);

// Opens currentFile, recognises the format and fills the table. False (after
// "No valid data found      " for three seconds) when neither format is found.
bool ReadElementFile(Program& program);
// Both readers start at the first byte of the open channel, set satCount and
// close the channel.
void ReadAmsatRecords(Program& program, int channel);
void ReadTwoLineRecords(Program& program, int channel);

}  // namespace tav
