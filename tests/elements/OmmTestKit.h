/*
 * Turns the CSV fixture into rows of keyword and value and writes such rows back as CSV or JSON,
 * so that a test can change single values and keep the rest real. FixtureRows parses the file
 * once, FixtureRow copies one row with changes, and CsvOf or JsonOf makes the text that a test
 * loads. ExpectSameSets then compares the resulting table with another. Since the rows are read
 * with CsvRecords, a fault there would reach every test built on them; its own tests use literal
 * text instead.
 */
#pragma once
// The OMM forms of real_tle_50.txt (real_50.csv, real_50.json) and the
// writers the OMM reader tests build their variations with.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTestKit.h"
#include "elements/CsvRecords.h"

namespace tav {

// One object: keyword and value, in the file's order.
using OmmRow = std::vector<std::pair<std::string, std::string>>;

// The 50 rows of real_50.csv.
inline const std::vector<OmmRow>& FixtureRows() {
    // The static is filled on the first call and shared afterwards, so callers get a reference to
    // common data and must copy a row before altering it.
    static const std::vector<OmmRow> rows = [] {
        std::stringbuf in(TestDataFile("real_50.csv"));
        CsvRecords records(in);
        std::vector<std::string> header;
        records.Next(header);
        std::vector<OmmRow> all;
        for (std::vector<std::string> fields; records.Next(fields);) {
            OmmRow row;
            // Every record needs at least as many fields as the header, because fields[i] is not
            // range-checked. Empty fields are kept as empty values.
            for (std::size_t i = 0; i < header.size(); ++i) row.emplace_back(header[i], fields[i]);
            all.push_back(row);
        }
        return all;
    }();
    return rows;
}

// Set i (from 0) with values replaced, added (a new keyword) or left out ("").
inline OmmRow FixtureRow(int set, const std::map<std::string, std::string>& changes = {}) {
    OmmRow row;
    // Changes are struck off this copy as they are used, so what remains at the end are the
    // keywords the row did not have.
    std::map<std::string, std::string> left = changes;
    for (const auto& [key, value] : FixtureRows()[static_cast<std::size_t>(set)]) {
        const auto change = left.find(key);
        if (change == left.end()) {
            row.emplace_back(key, value);
        } else {
            // A replaced value keeps its place in the row, which preserves the column order.
            if (!change->second.empty()) row.emplace_back(key, change->second);
            left.erase(change);
        }
    }
    // New keywords follow in the map's sorted order, and here an empty value is added as such.
    for (const auto& [key, value] : left) row.emplace_back(key, value);
    return row;
}

// Quotes a field only when it needs it, doubling inner quotes: say "hi" becomes "say ""hi""".
// Outer blanks do not lead to quoting, and CsvRecords keeps them.
inline std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A CSV file with these columns; a row lacking a column leaves its field empty.
inline std::string CsvOf(const std::vector<std::string>& columns, const std::vector<OmmRow>& rows,
                         const std::string& end = "\r\n") {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "," : "") + CsvField(columns[i]);
    text += end;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string value;
            // Values are looked up by keyword, so columns may come in any order. Keywords outside
            // the columns are dropped, and of a repeated keyword the last value wins.
            for (const auto& [key, field] : row) {
                if (key == columns[i]) value = field;
            }
            text += (i ? "," : "") + CsvField(value);
        }
        text += end;
    }
    return text;
}

inline std::vector<std::string> FixtureColumns() {
    std::vector<std::string> columns;
    // Row 0 is enough, since every fixture row holds all header columns in the same order.
    for (const auto& [key, value] : FixtureRows()[0]) columns.push_back(key);
    return columns;
}

// Escapes only the quote and the backslash. Control characters such as a line end would go through
// as they are and make the JSON invalid, so the text must not contain them.
inline std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A JSON array of the rows: numbers as the CSV writes them, or all as strings.
inline std::string JsonOf(const std::vector<OmmRow>& rows, bool numbersAsStrings = false) {
    // These keywords hold text and are always quoted. Any other value is written bare by default,
    // so it must already be a valid JSON number.
    static const std::vector<std::string> texts = {"OBJECT_NAME", "OBJECT_ID", "EPOCH",
                                                   "CLASSIFICATION_TYPE"};
    std::string text = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The JSON tests rely on this layout: they search for ",\n{" to cut off the last object
        // and strip fixed numbers of brackets from the ends.
        text += r ? ",\n{" : "{";
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const auto& [key, value] = rows[r][i];
            bool isText = numbersAsStrings;
            for (const auto& name : texts) isText = isText || key == name;
            text += (i ? "," : "") + JsonString(key) + ":" + (isText ? JsonString(value) : value);
        }
        text += "}";
    }
    return text + "]";
}

// Every stored field the same, to the bit.
inline void ExpectSameSets(const SatelliteTable& expected, const SatelliteTable& actual) {
    // With different counts the comparison stops here, but ASSERT leaves only this function and
    // the calling test goes on.
    ASSERT_EQ(actual.satCount, expected.satCount);
    for (int i = 1; i <= expected.satCount; ++i) {
        const ElementSet& e = expected.slots[static_cast<std::size_t>(i)];
        const ElementSet& a = actual.slots[static_cast<std::size_t>(i)];
        SCOPED_TRACE(e.satName);
        EXPECT_EQ(a.satName, e.satName);
        EXPECT_EQ(a.catalogNumber, e.catalogNumber);
        // NaN never equals NaN, so a set with a NaN epoch would fail here even against itself;
        // compare only tables without such values.
        EXPECT_EQ(a.epoch, e.epoch);
        EXPECT_EQ(a.inclination, e.inclination);
        EXPECT_EQ(a.raan, e.raan);
        EXPECT_EQ(a.eccentricity, e.eccentricity);
        EXPECT_EQ(a.argPerigee, e.argPerigee);
        EXPECT_EQ(a.meanAnomaly, e.meanAnomaly);
        EXPECT_EQ(a.meanMotion, e.meanMotion);
        EXPECT_EQ(a.decayRate, e.decayRate);
        EXPECT_EQ(a.epochRev, e.epochRev);
        EXPECT_EQ(a.perigeeTime, e.perigeeTime);
        EXPECT_EQ(a.predictable, e.predictable);
    }
}

}  // namespace tav
