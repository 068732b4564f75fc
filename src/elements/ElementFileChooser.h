#pragma once

namespace tav {

struct Program;

// Lists the data directory, takes the user's number and reads the file.
// True when the user left with ESC, false once a file is loaded.
bool LoadElementFile(Program& program);
void ListElementFiles(Program& program);

}  // namespace tav
