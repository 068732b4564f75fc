/*
 * Turns a text of catalogue numbers and magnitudes into a lookup table. ReadMagnitudeFile fetches
 * the bytes and ParseMagnitudes takes them line by line, cutting fields off the front. Bad lines
 * are counted without stopping the parse, while a file that cannot be read gives an empty table
 * with its problem set.
 */
#include "companion/Magnitudes.h"

#include "companion/DataFile.h"
#include "elements/CatalogNumber.h"

namespace tav {

namespace {

// Far beyond the brightest flare and the faintest satellite a list gives; a
// figure outside is a misread column.
constexpr double kBrightestMagnitude = -30.0;
constexpr double kFaintestMagnitude = 30.0;

// Returns the next field and moves line past it, so calls in sequence walk the line: " 100 4.5 x"
// gives "100", then "4.5". The carriage return counts as a blank; otherwise a CRLF file would
// leave it stuck to the magnitude and the number would be refused. At the end both the field and
// the line are empty.
std::string_view NextField(std::string_view& line) {
    constexpr std::string_view kBlanks = " \t\r\f\v";
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    std::size_t end = line.find_first_of(kBlanks, start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view field = line.substr(start, end - start);
    line.remove_prefix(end);
    return field;
}

std::optional<double> MagnitudeOf(std::string_view text) {
    const std::optional<double> value = FiniteNumber(text);
    // The limits themselves, -30 and 30, are accepted.
    if (!value || *value < kBrightestMagnitude || *value > kFaintestMagnitude) return std::nullopt;
    return value;
}

std::optional<long> CatalogOf(std::string_view text) {
    const std::string digits = CatalogNumberFromText(text);
    // Up to nine digits: the catalogue numbers element sets carry.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    const long number = std::stol(digits);
    // Zero is no catalogue number here, though it passes the digit check.
    if (number < 1) return std::nullopt;
    return number;
}

}  // namespace

std::optional<double> MagnitudeTable::Of(long catalogNumber) const {
    const auto found = standard.find(catalogNumber);
    if (found == standard.end()) return std::nullopt;
    return found->second;
}

MagnitudeTable ParseMagnitudes(std::string_view text) {
    MagnitudeTable table;
    ForEachLine(text, [&](int, std::string_view line) {
        const std::string_view first = NextField(line);
        if (first.empty()) return true;  // blank or only a comment
        const std::optional<long> catalog = CatalogOf(first);
        const std::optional<double> magnitude = MagnitudeOf(NextField(line));
        // emplace is reached only when both fields are good. It keeps an existing entry and
        // reports false, so the first line for a satellite wins and a repeat counts as skipped.
        if (!catalog || !magnitude || !table.standard.emplace(*catalog, *magnitude).second) {
            ++table.skipped;
        }
        return true;
    });
    return table;
}

MagnitudeTable ReadMagnitudeFile(const std::string& hostPath) {
    std::string bytes;
    const std::string unread = ReadDataFile(hostPath, "a magnitudes file", bytes);
    if (!unread.empty()) {
        MagnitudeTable table;
        table.problem = unread;
        return table;
    }
    return ParseMagnitudes(bytes);
}

std::string FindMagnitudeFile(const std::string& folderHostPath) {
    return FindDataFile(folderHostPath, kMagnitudeFileName);
}

}  // namespace tav
