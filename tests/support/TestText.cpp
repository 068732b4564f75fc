/*
 * Builds the exact texts tests compare with or feed in: file bytes, a settings file assembled line
 * by line from SettingsLines, and screen rows laid out on 80 blanks.
 */
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace tav {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return "";
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SettingsText(const SettingsLines& lines, int lineCount) {
    // PRINT puts a blank before a number that is not negative and one after.
    auto number = [](const std::string& value) {
        // "8.9" becomes " 8.9 " and "-8.9" becomes "-8.9 ".
        return (value.starts_with('-') ? value : " " + value) + " ";
    };
    const std::vector<std::string> all = {
        number(lines.longitude),  number(lines.latitude),    lines.dataPath,
        lines.fileMask,           number(lines.offsetHours), lines.timeMode,
        number(lines.foreground), number(lines.background),
    };
    std::string text;
    // The second bound keeps a lineCount above 8 from reading past the list; 0 or less gives an
    // empty file.
    for (int i = 0; i < lineCount && i < static_cast<int>(all.size()); ++i) {
        text += all[static_cast<std::size_t>(i)] + "\r\n";
    }
    return text;
}

std::string SettingsTextWith(std::string SettingsLines::*line, const std::string& value) {
    SettingsLines lines;
    // line selects the field to replace, as in &SettingsLines::timeMode.
    lines.*line = value;
    return SettingsText(lines);
}

std::string ScreenRow(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string row(80, ' ');
    for (const auto& [col, text] : pieces) {
        // Later pieces overwrite earlier ones. Four characters at column 79 give a row of 82; a
        // column below 1 or above 81 makes replace throw.
        row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    }
    return row;
}

std::string PaddedRow(const std::string& text) { return ScreenRow({{1, text}}); }

}  // namespace tav
