/*
 * Splits csv text into records of fields in one pass over its characters, with two flags for the
 * quoting state. Malformed text is reported as a test failure, but parsing goes on and the records
 * read so far are still returned.
 */
#pragma once
// An RFC 4180 reader for the tests that read tav-list's csv back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {

using Record = std::vector<std::string>;

// An RFC 4180 reader: quoted fields with doubled quotes, LF records.
inline std::vector<Record> ParseCsv(const std::string& text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    // The first flag is set between the quotes; the second stays set after the closing quote until
    // the next comma or LF, so that stray text there is noticed.
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one, or it would close the field.
            // The extra step skips its second half.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty()) << "quote inside an unquoted field";
            quoted = wasQuoted = true;
        } else if (c == ',' || c == '\n') {
            record.push_back(field);
            field.clear();
            wasQuoted = false;
            if (c == '\n') {
                records.push_back(record);
                record.clear();
            }
        } else {
            EXPECT_FALSE(wasQuoted) << "text after a closing quote";
            EXPECT_NE(c, '\r');
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no line end";
    return records;
}

}  // namespace tav
