#pragma once

namespace tav {

struct Program;

// Lists the data directory, takes the user's number and reads the file.
// Returns with chooserKey ESC when cancelled, Enter when a file is loaded.
void LoadElementFile(Program& program);
void ListElementFiles(Program& program);

}  // namespace tav
