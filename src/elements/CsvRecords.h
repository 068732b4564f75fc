#pragma once
// Records of a CSV file (RFC 4180) read from a stream of bytes.

#include <streambuf>
#include <string>
#include <vector>

namespace tav {

// Fields are separated by commas and records end at CR LF, LF or a lone CR.
// A field that begins with a double quote runs to the closing quote and may
// hold commas, line ends and doubled quotes (one quote each); what stands
// between a closing quote and the next comma is kept with it. A quote left
// open runs to the end of the input. A field is cut at kMaxField bytes and a
// record at kMaxFields fields (the rest is passed over), so that no input,
// however long, takes more memory than that.
class CsvRecords {
public:
    static constexpr std::size_t kMaxField = 32767;
    static constexpr std::size_t kMaxFields = 4096;

    explicit CsvRecords(std::streambuf& in) : in(in) {}

    // The next record's fields (a blank line is one empty field); false at
    // the end of the input.
    bool Next(std::vector<std::string>& fields);

private:
    void ReadField(std::string& field);
    std::streambuf& in;
};

// True for a record of nothing but blanks: a blank line.
bool IsBlankRecord(const std::vector<std::string>& fields);

}  // namespace tav
