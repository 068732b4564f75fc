#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "elements/CatalogNumber.h"
#include "elements/ElementReaders.h"
#include "platform/NumberReader.h"

namespace tav {

namespace {

// Columns from 1; a range that runs past the end takes what is there.
std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
    if (first > line.size()) return {};
    return line.substr(first - 1, last - first + 1);
}

double ColumnValue(const std::string& line, std::size_t first, std::size_t last) {
    return ReadNumber(Columns(line, first, last), NumberMode::Field);
}

// B* as line 1 writes it in columns 54 to 61: a sign, five digits after an implied point, and
// a signed power of ten (" 38550-4" is 0.38550e-4). Blanks count as zeros; anything else makes
// it NaN, which SGP4 refuses (the listing model never reads it).
double ImpliedPointValue(const std::string& field) {
    std::string text = field;
    text.resize(8, ' ');
    for (char& c : text)
        if (c == ' ') c = '0';
    const bool negative = text[0] == '-';
    if (text[0] != '-' && text[0] != '+' && text[0] != '0') return std::nan("");
    double mantissa = 0.0;
    for (std::size_t i = 1; i <= 5; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nan("");
        mantissa = mantissa * 10.0 + (text[i] - '0');
    }
    if ((text[6] != '-' && text[6] != '+' && text[6] != '0') || text[7] < '0' || text[7] > '9')
        return std::nan("");
    const int power = (text[6] == '-' ? -1 : 1) * (text[7] - '0');
    const double value = mantissa * 1e-5 * std::pow(10.0, power);
    return negative ? -value : value;
}

// The checksum digit in column 69: the digits of columns 1 to 68 added, each
// minus sign counting 1, modulo 10. True when the line gives none.
bool ChecksumMatches(const std::string& line) {
    if (line.size() < 69 || line[68] < '0' || line[68] > '9') return true;
    int sum = 0;
    for (std::size_t i = 0; i < 68; ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        if (line[i] == '-') ++sum;
    }
    return sum % 10 == line[68] - '0';
}

// Whether every number field the set is read from holds only digits, blanks,
// points and signs: "15.5A19" is a typing error, not 15.5.
bool NumberFieldsClean(const std::string& line1, const std::string& line2) {
    const auto clean = [](const std::string& line, std::size_t first, std::size_t last) {
        for (char c : Columns(line, first, last)) {
            if ((c < '0' || c > '9') && c != ' ' && c != '.' && c != '-' && c != '+') return false;
        }
        return true;
    };
    return clean(line1, 19, 32) && clean(line1, 34, 43) && clean(line1, 54, 61) &&
           clean(line2, 9, 16) && clean(line2, 18, 25) && clean(line2, 27, 33) &&
           clean(line2, 35, 42) && clean(line2, 44, 51) && clean(line2, 53, 68);
}

void FillRawElements(std::array<double, 13>& raw, std::string line1, const std::string& line2) {
    // ReadNumber skips blanks inside a number, so a day written " 5.5" or
    // "  5.5" would run into the year: the blanks become zeros first.
    if (line1.size() >= 21 && line1[20] == ' ') line1[20] = '0';
    if (line1.size() >= 22 && line1[21] == ' ') line1[21] = '0';
    raw[1] = ReadNumber(Columns(line1, 19, 20) + Columns(line1, 21, 32), NumberMode::Field);
    raw[2] = ColumnValue(line2, 9, 16);
    raw[3] = ColumnValue(line2, 18, 25);
    raw[4] = ReadNumber("0." + Columns(line2, 27, 33), NumberMode::Field);  // the point is implied
    raw[5] = ColumnValue(line2, 35, 42);
    raw[6] = ColumnValue(line2, 44, 51);
    raw[7] = ColumnValue(line2, 53, 63);
    raw[8] = ColumnValue(line1, 34, 43);
    raw[9] = ColumnValue(line2, 64, 68);
    raw[10] = ImpliedPointValue(Columns(line1, 54, 61));
    raw[11] = 1.0;
}

}  // namespace

void ReadTwoLineSets(ByteCursor& bytes, ElementCollector& sets) {
    // Every rejected line leads back here; a rejected last line thus ends
    // the load instead of reading past the end of the file.
    while (!bytes.AtEnd()) {
        const std::uint64_t nameAt = bytes.Position();
        if (sets.PieceEndsAt(nameAt)) break;
        const std::string name = bytes.ReadItem();
        if (bytes.AtEnd()) break;
        const std::uint64_t afterName = bytes.Position();

        const std::string line1 = bytes.ReadItem();
        if (bytes.AtEnd()) break;
        if (!BeginsWith(line1, "1 ")) {
            // The line just read becomes the next name line.
            bytes.Seek(afterName);
            continue;
        }

        const std::string line2 = bytes.ReadItem();
        if (!BeginsWith(line2, "2 ")) {
            sets.Skip(nameAt, "a line 1 without its line 2");
            continue;
        }
        if (line2.size() < 11 || line2[10] < '0' || line2[10] > '9') {
            sets.Skip(nameAt, "a line 2 without a digit in column 11");
            continue;
        }
        if (sets.Strict() && !NumberFieldsClean(line1, line2)) {
            sets.Skip(nameAt, "a character in a number field that belongs in no number");
            continue;
        }
        if (!ChecksumMatches(line1) || !ChecksumMatches(line2)) sets.MarkBadChecksum();
        FillRawElements(sets.Raw(), line1, line2);
        if (!sets.Accept(TrimTrailingBlanks(name), CatalogNumberFromText(Columns(line1, 3, 7)))) {
            break;
        }
    }
}

}  // namespace tav
