#include "companion/Transmitters.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "companion/DataFile.h"

namespace tav {

namespace {

// Numbers as long doubles: the library ends the text at a number its type
// cannot hold, and this one holds any but the absurd, so that a huge value
// only spoils its own record.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, long double>;

enum Field {
    kCatalog,
    kDescription,
    kAlive,
    kStatus,
    kType,
    kUplinkLow,
    kUplinkHigh,
    kDownlinkLow,
    kDownlinkHigh,
    kMode,
    kUplinkMode,
    kInvert,
    kBaud,
    kFieldCount
};
constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "norad_cat_id", "description",   "alive", "status",      "type",   "uplink_low", "uplink_high",
    "downlink_low", "downlink_high", "mode",  "uplink_mode", "invert", "baud"};

// One field's value as the text gives it; Other is a nested array or object.
struct RawValue {
    enum Kind { Absent, Null, Bool, Number, Text, Other } kind = Absent;
    bool truth = false;
    long double number = 0.0L;
    std::string text;
};
using RawRecord = std::array<RawValue, kFieldCount>;

RawValue Raw(RawValue::Kind kind, bool truth = false, long double number = 0.0L,
             std::string text = {}) {
    return RawValue{kind, truth, number, std::move(text)};
}

// The frequencies radios tune lie far below this; a larger value is a mistake.
constexpr long double kMaxHz = 1e12L;
constexpr long double kMaxCatalog = 999999999.0L;

bool ReadText(const RawValue& raw, std::string& out) {
    if (raw.kind == RawValue::Absent || raw.kind == RawValue::Null) return true;
    if (raw.kind != RawValue::Text) return false;
    out = raw.text;
    return true;
}

bool ReadFlag(const RawValue& raw, bool& out) {
    if (raw.kind == RawValue::Absent || raw.kind == RawValue::Null) return true;
    if (raw.kind != RawValue::Bool) return false;
    out = raw.truth;
    return true;
}

// A number within [low, high]; zero is allowed only where low is zero.
bool ReadNumber(const RawValue& raw, long double low, long double high,
                std::optional<double>& out) {
    if (raw.kind == RawValue::Absent || raw.kind == RawValue::Null) return true;
    if (raw.kind != RawValue::Number || !std::isfinite(raw.number)) return false;
    if (raw.number < low || raw.number > high || (low > 0 && raw.number <= 0)) return false;
    out = static_cast<double>(raw.number);
    return true;
}

// The record as a transmitter, or nothing when it cannot be used: a known field
// of the wrong kind, no catalogue number, nothing to tune, or a band edge
// without its other edge below it.
std::optional<Transmitter> ToTransmitter(const RawRecord& raw) {
    Transmitter t;
    std::optional<double> catalog;
    if (!ReadNumber(raw[kCatalog], 1.0L, kMaxCatalog, catalog) || !catalog ||
        *catalog != std::floor(*catalog)) {
        return std::nullopt;
    }
    t.catalogNumber = static_cast<long>(*catalog);
    const bool read =
        ReadText(raw[kDescription], t.description) && ReadFlag(raw[kAlive], t.alive) &&
        ReadText(raw[kStatus], t.status) && ReadText(raw[kType], t.type) &&
        ReadNumber(raw[kUplinkLow], 1.0L, kMaxHz, t.uplinkLowHz) &&
        ReadNumber(raw[kUplinkHigh], 1.0L, kMaxHz, t.uplinkHighHz) &&
        ReadNumber(raw[kDownlinkLow], 1.0L, kMaxHz, t.downlinkLowHz) &&
        ReadNumber(raw[kDownlinkHigh], 1.0L, kMaxHz, t.downlinkHighHz) &&
        ReadText(raw[kMode], t.mode) && ReadText(raw[kUplinkMode], t.uplinkMode) &&
        ReadFlag(raw[kInvert], t.invert) && ReadNumber(raw[kBaud], 0.0L, 1e9L, t.baud);
    if (!read || (!t.uplinkLowHz && !t.downlinkLowHz)) return std::nullopt;
    const auto bandHolds = [](const std::optional<double>& low, const std::optional<double>& high) {
        return !high || (low && *low <= *high);
    };
    if (!bandHolds(t.uplinkLowHz, t.uplinkHighHz) || !bandHolds(t.downlinkLowHz, t.downlinkHighHz))
        return std::nullopt;
    return t;
}

// Gathers the records of the top-level array; anything nested deeper is only
// passed over, so the memory kept is one record's.
class TransmitterRecords : public nlohmann::json_sax<Json> {
public:
    TransmitterRecords(TransmitterList& list, std::size_t textSize)
        : list(list), textSize(textSize) {}

    bool null() override { return Scalar(Raw(RawValue::Null)); }
    bool boolean(bool value) override { return Scalar(Raw(RawValue::Bool, value)); }
    bool number_integer(number_integer_t value) override { return Number(value); }
    bool number_unsigned(number_unsigned_t value) override { return Number(value); }
    bool number_float(number_float_t value, const string_t&) override { return Number(value); }
    bool string(string_t& value) override {
        return Scalar(Raw(RawValue::Text, false, 0.0L, value));
    }
    bool binary(binary_t&) override { return Scalar(Raw(RawValue::Other)); }

    bool start_object(std::size_t) override {
        if (depth == 0) return NotAList();
        if (depth == 1) record = RawRecord{};
        if (depth == 2) Store(Raw(RawValue::Other));
        ++depth;
        return true;
    }
    bool key(string_t& name) override {
        if (depth != 2) return true;
        current = kFieldCount;
        for (int f = 0; f < kFieldCount; ++f) {
            if (kFieldNames[f] == name) current = f;
        }
        return true;
    }
    bool end_object() override {
        if (--depth == 1) {
            if (auto t = ToTransmitter(record)) {
                list.transmitters.push_back(std::move(*t));
            } else {
                ++list.skipped;
            }
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth == 1) ++list.skipped;  // an array where a record belongs
        if (depth == 2) Store(Raw(RawValue::Other));
        ++depth;
        return true;
    }
    bool end_array() override {
        --depth;
        return true;
    }
    // position counts the bytes read, so the byte named is counted from 1; an
    // error met only at the end of the text (inside a string, a number or a
    // record) is a text cut off.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        list.problem = position >= textSize ? "cut off part-way"
                                            : "not JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool NotAList() {
        list.problem = "not a list of transmitters";
        return false;
    }
    bool Number(long double value) { return Scalar(Raw(RawValue::Number, false, value)); }
    bool Scalar(const RawValue& raw) {
        if (depth == 0) return NotAList();
        if (depth == 1) ++list.skipped;  // a bare value where a record belongs
        if (depth == 2) Store(raw);
        return true;
    }
    void Store(const RawValue& raw) {
        if (current < kFieldCount) record[current] = raw;
        current = kFieldCount;
    }

    TransmitterList& list;
    const std::size_t textSize;
    std::size_t depth = 0;
    int current = kFieldCount;
    RawRecord record;
};

}  // namespace

bool Transmitter::Live() const { return alive && (status.empty() || status == "active"); }

TransmitterList ParseTransmitters(std::string_view text) {
    TransmitterList list;
    TransmitterRecords records(list, text.size());
    Json::sax_parse(text.begin(), text.end(), &records, Json::input_format_t::json, true);
    if (!list.problem.empty()) {
        list.transmitters.clear();
        list.skipped = 0;
    }
    return list;
}

TransmitterList ReadTransmitterFile(const std::string& hostPath) {
    std::string bytes;
    const std::string unread = ReadDataFile(hostPath, "a transmitter file", bytes);
    if (!unread.empty()) {
        TransmitterList list;
        list.problem = unread;
        return list;
    }
    return ParseTransmitters(bytes);
}

std::string FindTransmitterFile(const std::string& folderHostPath) {
    return FindDataFile(folderHostPath, kTransmitterFileName);
}

}  // namespace tav
