/*
 * Splits a byte stream into records with one byte of lookahead. ReadField stops in front of the
 * separator, and Next consumes it to decide whether the record goes on. Both keep consuming past
 * the size limits, so the next record still starts at its true beginning.
 */
#include "elements/CsvRecords.h"

namespace tav {

namespace {

using Traits = std::streambuf::traits_type;

void Append(std::string& field, int c) {
    if (field.size() < CsvRecords::kMaxField) field.push_back(static_cast<char>(c));
}

bool EndsField(int c) { return c == ',' || c == '\r' || c == '\n' || c == Traits::eof(); }

}  // namespace

void CsvRecords::ReadField(std::string& field) {
    field.clear();
    if (in.sgetc() == '"') {
        in.sbumpc();
        for (int c = in.sbumpc(); c != Traits::eof(); c = in.sbumpc()) {
            if (c == '"') {
                // A second quote means a literal one: "a""b" gives a"b. Otherwise the field's
                // quoted part is over.
                if (in.sgetc() != '"') break;
                in.sbumpc();
            }
            Append(field, c);
        }
    }
    for (int c = in.sgetc(); !EndsField(c); c = in.sgetc()) {
        Append(field, c);
        in.sbumpc();
    }
}

bool CsvRecords::Next(std::vector<std::string>& fields) {
    fields.clear();
    if (in.sgetc() == Traits::eof()) return false;
    std::string field;
    for (;;) {
        ReadField(field);
        if (fields.size() < kMaxFields) fields.push_back(field);
        // A comma promises another field, so "a," at the end of input gives "a" and "".
        const int c = in.sbumpc();
        if (c == ',') continue;
        if (c == '\r' && in.sgetc() == '\n') in.sbumpc();
        return true;  // a line end or the end of the input
    }
}

bool IsBlankRecord(const std::vector<std::string>& fields) {
    return fields.size() == 1 && fields[0].find_first_not_of(" \t") == std::string::npos;
}

}  // namespace tav
