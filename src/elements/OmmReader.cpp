#include "elements/OmmReader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "elements/CsvRecords.h"
#include "elements/ElementReaders.h"

namespace tav {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes as a stream for the CSV and JSON readers, with a byte order mark
// at the start passed over.
class ViewBuffer : public std::streambuf {
public:
    explicit ViewBuffer(std::string_view bytes) {
        if (bytes.rfind(kByteOrderMark, 0) == 0) bytes.remove_prefix(kByteOrderMark.size());
        char* start = const_cast<char*>(bytes.data());  // only ever read
        setg(start, start, start + bytes.size());
    }
};

// The bytes from a place as a stream for the CSV reader, which tells the
// place it has reached in the whole bytes.
class PlacedBuffer : public std::streambuf {
public:
    PlacedBuffer(std::string_view bytes, std::uint64_t from) {
        char* start = const_cast<char*>(bytes.data());  // only ever read
        setg(start, start + std::min<std::uint64_t>(from, bytes.size()), start + bytes.size());
    }
    std::uint64_t Place() const { return static_cast<std::uint64_t>(gptr() - eback()); }
};

// Numbers as long doubles: the library ends the text at a number its type
// cannot hold, and this one holds any but the absurd (up to 1e4932), so that
// a huge value only spoils its own object. The values are not used anyway.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, long double>;

// Collects the scalar values of the objects at the row depth of a JSON text.
class JsonObjects : public nlohmann::json_sax<Json> {
public:
    explicit JsonObjects(const OmmSink& sink) : sink(sink) {}

    bool null() override { return Absent(); }
    bool boolean(bool value) override { return Value(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
    // The number as the file writes it, so that it is read as the element
    // fields are (and a number of any size reaches the catalogue number).
    bool number_float(number_float_t, const string_t& text) override { return Value(text); }
    bool string(string_t& value) override { return Value(value); }
    bool binary(binary_t&) override { return Absent(); }

    bool start_object(std::size_t) override {
        if (depth == 0) rowDepth = 1;  // a single object is the one row
        Open();
        if (depth == rowDepth) object = OmmObject{};
        return true;
    }
    bool key(string_t& name) override {
        if (depth == rowDepth) current = OmmKeyOf(name);
        return true;
    }
    bool end_object() override {
        const bool row = depth == rowDepth;
        --depth;
        return row ? sink(object) : true;
    }
    bool start_array(std::size_t) override {
        if (depth == 0) rowDepth = 2;  // the objects of the top-level array
        Open();
        return true;
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // A nested value is no scalar: its key is left without a value.
    void Open() {
        if (depth == rowDepth) Absent();
        ++depth;
    }
    bool Value(std::string text) {
        if (depth == rowDepth && current) object.Set(*current, std::move(text));
        current.reset();
        return true;
    }
    bool Absent() {
        if (depth == rowDepth && current) object.Clear(*current);
        current.reset();
        return true;
    }

    const OmmSink& sink;
    std::size_t depth = 0;
    std::size_t rowDepth = 0;
    std::optional<OmmKey> current;
    OmmObject object;
};

// The key of each column of a header record.
std::vector<std::optional<OmmKey>> HeaderKeys(const std::vector<std::string>& header) {
    std::vector<std::optional<OmmKey>> keys;
    bool seen[kOmmKeyCount] = {};
    for (const auto& name : header) {
        std::optional<OmmKey> key = OmmKeyOf(name);
        // A keyword named twice: the first column has it.
        if (key && seen[OmmObject::Index(*key)]) key.reset();
        if (key) seen[OmmObject::Index(*key)] = true;
        keys.push_back(key);
    }
    return keys;
}

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A short row lacks the columns it does not reach; an empty field is a value
// left out, as CSV has no other way to write that.
OmmObject ObjectOfRow(const std::vector<std::optional<OmmKey>>& keys,
                      const std::vector<std::string>& fields) {
    OmmObject object;
    for (std::size_t column = 0; column < keys.size() && column < fields.size(); ++column) {
        if (keys[column] && !IsBlankText(fields[column])) object.Set(*keys[column], fields[column]);
    }
    return object;
}

}  // namespace

OmmForm DetectOmmForm(ByteCursor& bytes) {
    bool first = true;
    while (!bytes.AtEnd()) {
        std::string line = bytes.ReadLine();
        if (first && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, kByteOrderMark.size());
        first = false;
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line[start] == '[' || line[start] == '{') return OmmForm::Json;

        std::stringbuf text(line);
        std::vector<std::string> header;
        CsvRecords(text).Next(header);
        OmmObject named;
        for (const auto& key : HeaderKeys(header)) {
            if (key) named.Set(*key, "");
        }
        return HasOmmSignature(named) ? OmmForm::Csv : OmmForm::None;
    }
    return OmmForm::None;
}

void ReadOmmCsvObjects(std::streambuf& in, const OmmSink& sink) {
    CsvRecords records(in);
    std::vector<std::string> fields;
    do {
        if (!records.Next(fields)) return;
    } while (IsBlankRecord(fields));
    const std::vector<std::optional<OmmKey>> keys = HeaderKeys(fields);

    while (records.Next(fields)) {
        if (IsBlankRecord(fields)) continue;
        if (!sink(ObjectOfRow(keys, fields))) return;
    }
}

void ReadOmmJsonObjects(std::streambuf& in, const OmmSink& sink) {
    std::istream text(&in);
    JsonObjects objects(sink);
    // Not strict: what follows the first value is never read.
    Json::sax_parse(text, &objects, Json::input_format_t::json, false);
}

namespace {

// The object numbered number (from 1) to the collector; false once it wants no more.
bool StoreOmmObject(const OmmObject& object, std::uint64_t number, ElementCollector& sets) {
    const std::optional<OmmElements> elements = ElementsOfOmmObject(object);
    if (!elements) {
        // Neither stored nor counted; the object's number stands for its place.
        sets.Skip(number, "an object without a valid value for every needed keyword");
        return true;
    }
    for (std::size_t k = 1; k <= 11; ++k) sets.Raw()[k] = elements->raw[k];
    return sets.Accept(elements->name, elements->catalogNumber);
}

// The header's keys and where the rows after it start.
std::vector<std::optional<OmmKey>> ReadOmmCsvHeader(std::string_view bytes, std::uint64_t& rows) {
    ViewBuffer header(bytes);
    CsvRecords records(header);
    std::vector<std::string> fields;
    do {
        if (!records.Next(fields)) break;
    } while (IsBlankRecord(fields));
    // The view passed over a byte order mark: the place counts it again.
    rows = bytes.size() - static_cast<std::uint64_t>(header.in_avail());
    return HeaderKeys(fields);
}

}  // namespace

std::uint64_t OmmCsvRowsStart(std::string_view bytes) {
    std::uint64_t rows = 0;
    ReadOmmCsvHeader(bytes, rows);
    return rows;
}

void ReadOmmCsvPiece(std::string_view bytes, std::uint64_t from, ElementCollector& sets) {
    std::uint64_t rows = 0;
    const std::vector<std::optional<OmmKey>> keys = ReadOmmCsvHeader(bytes, rows);
    PlacedBuffer text(bytes, std::max(from, rows));
    CsvRecords records(text);
    std::vector<std::string> fields;
    std::uint64_t objects = 0;
    for (;;) {
        if (sets.PieceEndsAt(text.Place())) return;
        if (!records.Next(fields)) return;
        if (IsBlankRecord(fields)) continue;
        if (!StoreOmmObject(ObjectOfRow(keys, fields), ++objects, sets)) return;
    }
}

bool ReadOmmSets(std::string_view bytes, OmmForm form, ElementCollector& sets) {
    ViewBuffer text(bytes);
    bool isOmm = form == OmmForm::Csv;
    std::uint64_t objects = 0;
    const OmmSink store = [&](const OmmObject& object) {
        isOmm = isOmm || HasOmmSignature(object);
        return StoreOmmObject(object, ++objects, sets);
    };
    if (form == OmmForm::Csv) ReadOmmCsvObjects(text, store);
    if (form == OmmForm::Json) ReadOmmJsonObjects(text, store);
    return isOmm;
}

}  // namespace tav
