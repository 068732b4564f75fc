#pragma once
// Texts many tests build: a file's bytes, the settings file, screen rows.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace tav {

// The bytes of a file; "" and a test failure naming it when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

// The values of the settings file's lines, as they are written; the demo's
// by default: 8.9 E, 51.9 N, no data path, *.*, offset 1, UTC, 7 on 1.
struct SettingsLines {
    std::string longitude = "8.9";
    std::string latitude = "51.9";
    std::string dataPath;
    std::string fileMask = "*.*";
    std::string offsetHours = "1";
    std::string timeMode = "U";
    std::string foreground = "7";
    std::string background = "1";
};

// The file as TAV writes it (numbers with BASIC's blanks, CR LF after each
// line); lineCount below 8 leaves the last lines out, as a cut file would.
std::string SettingsText(const SettingsLines& lines = {}, int lineCount = 8);
// The demo's file with one line's value changed.
std::string SettingsTextWith(std::string SettingsLines::*line, const std::string& value);

// An 80-column row of blanks with the texts at their (1-based) columns; a
// text past column 80 makes it longer, so that it matches no screen row.
std::string ScreenRow(std::initializer_list<std::pair<int, std::string>> pieces);
// The text from column 1, filled with blanks to 80 columns.
std::string PaddedRow(const std::string& text);

}  // namespace tav
