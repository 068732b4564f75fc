#include "update/BodyCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "companion/ElementFile.h"
#include "companion/Transmitters.h"
#include "core/CivilCalendar.h"
#include "elements/CsvRecords.h"
#include "elements/ElementNotes.h"
#include "elements/ElementParser.h"
#include "events/PreciseEvents.h"
#include "sgp4/Sgp4.h"
#include "sgp4/Sgp4Set.h"

namespace tav {

namespace {

std::vector<std::string_view> Lines(std::string_view body) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = body.size();
        lines.push_back(body.substr(start, end - start));
        start = end;
        if (start < body.size() && body[start] == '\r') ++start;
        if (start < body.size() && body[start] == '\n') ++start;
    }
    return lines;
}

std::string_view TrimmedRight(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

bool Begins(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// The readers drop a record the body ends inside, or, for a line 2 cut short,
// read what is there: either way a cut body would pass for a smaller file or
// give wrong elements. The format is told apart as the parser does it:
// whichever comes first, a "Satellite:" line or a "1 " line followed by "2 ".
std::string CutOffProblem(std::string_view body) {
    const std::vector<std::string_view> lines = Lines(body);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Satellite:") != std::string_view::npos) {
            std::size_t last = lines.size();
            while (lines[--last].find("Satellite:") == std::string_view::npos) {
            }
            // The value keys of a record in their order, then the checksum
            // when the bulletin gives one.
            std::vector<std::string_view> keys(kAmsatKeys.begin() + 1, kAmsatKeys.end());
            if (body.find("Checksum:") != std::string_view::npos) keys.push_back("Checksum:");
            std::size_t k = 0;
            for (std::size_t j = last + 1; j < lines.size() && k < keys.size(); ++j) {
                if (lines[j].find(keys[k]) != std::string_view::npos) ++k;
            }
            return k == keys.size() ? "" : "the body ends inside the record of a satellite";
        }
        if (Begins(lines[i], "1 ") && i + 1 < lines.size() && Begins(lines[i + 1], "2 ")) {
            std::size_t last = lines.size();
            while (!Begins(lines[--last], "1 ")) {
            }
            // A line 2 has 69 columns, the checksum digit last.
            if (last + 1 >= lines.size() || !Begins(lines[last + 1], "2 ") ||
                TrimmedRight(lines[last + 1]).size() < 69) {
                return "the body ends inside an element set";
            }
            return "";
        }
    }
    return "";
}

// OMM bodies: a JSON text cut short no longer parses; a CSV body cut short
// ends inside its last record, which then lacks fields or its line end.
std::string OmmCutOffProblem(std::string_view body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n\xef\xbb\xbf");
    if (first == std::string_view::npos) return "";
    if (body[first] == '[' || body[first] == '{') {
        return nlohmann::json::accept(body) ? "" : "the body ends inside the JSON text";
    }
    const std::size_t headerEnd = body.find_first_of("\r\n", first);
    const std::string_view header = body.substr(first, headerEnd - first);
    if (header.find("OBJECT_NAME") == std::string_view::npos ||
        header.find("EPOCH") == std::string_view::npos ||
        header.find("MEAN_MOTION") == std::string_view::npos) {
        return "";
    }
    if (body.back() != '\n' && body.back() != '\r') return "the body ends inside a CSV record";
    std::stringbuf in{std::string(body.substr(first))};
    CsvRecords records(in);
    std::vector<std::string> fields;
    records.Next(fields);
    const std::size_t columns = fields.size();
    std::size_t lastColumns = columns;
    while (records.Next(fields)) {
        if (!IsBlankRecord(fields)) lastColumns = fields.size();
    }
    return lastColumns == columns ? "" : "the body ends inside a CSV record";
}

// Predictable as tav-list judges a set: the table's own test, then at the
// set's epoch the refusals of the two models' searches; one model that can
// use it is enough.
bool UsableByAModel(const ElementSet& set) {
    if (!set.predictable) return false;
    const double epoch = DayNumberFromEpoch(set.epoch);
    if (!ListingOrbitRefused(set, epoch, epoch)) return true;
    return Sgp4(Sgp4ElementsOf(set)).InitError() == Sgp4Error::None;
}

BodyCheck ReadBody(std::string_view body) {
    BodyCheck check;
    // Every set: the report says what the file holds, past the 300 the
    // interactive table takes; read as the companions read it.
    const ParsedElements parsed = ParseElementBytes(body);
    if (parsed.format == ElementFormat::None) {
        check.problem = "no element sets in it";
        return check;
    }
    check.setsRead = static_cast<int>(parsed.sets.size());
    check.badChecksums = static_cast<int>(parsed.badChecksums.size());
    check.checksumNote = ChecksumNote(parsed);
    // Most sets mistyped or damaged: the body is no file to predict from.
    if (check.badChecksums * 2 > check.setsRead) {
        check.problem = check.checksumNote;
        return check;
    }
    for (const ElementSet& set : parsed.sets) {
        if (!UsableByAModel(set)) continue;
        const double epoch = DayNumberFromEpoch(set.epoch);
        if (check.predictable == 0 || epoch < check.oldestEpoch) check.oldestEpoch = epoch;
        if (check.predictable == 0 || epoch > check.newestEpoch) check.newestEpoch = epoch;
        ++check.predictable;
    }
    if (check.predictable == 0) check.problem = "no predictable element set in it";
    return check;
}

// What every kind refuses before reading: nothing, binary data, markup
// (an error or login page); "" when none of these.
std::string OuterProblem(std::string_view body, const char* kindText) {
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "the body is empty";
    if (body.find('\0') != std::string_view::npos) {
        return std::string("binary data, not ") + kindText;
    }
    // None of the files begins with markup; an error or login page does.
    if (body[first] == '<') return std::string("an HTML page, not ") + kindText;
    return "";
}

// A check of the kind that has, so far, only the outer problem, if any.
BodyCheck OuterCheck(BodyKind kind, std::string_view body, const char* kindText) {
    BodyCheck check;
    check.kind = kind;
    check.problem = OuterProblem(body, kindText);
    return check;
}

// Refuses a list in which most entries are not what the kind holds: such a
// body is some other file, not a list with a few mistakes.
void CountEntries(BodyCheck& check, int total, const std::set<long long>& satellites,
                  const std::string& noneProblem, const std::string& entryText) {
    check.satellites = static_cast<int>(satellites.size());
    if (check.entries == 0) {
        check.problem = noneProblem;
    } else if (check.badEntries * 2 > total) {
        check.problem = "most entries are not " + entryText + " (" +
                        std::to_string(check.badEntries) + " of " + std::to_string(total) + ")";
    }
    check.accepted = check.problem.empty();
}

// The catalogue number of a magnitude line's first word, 0 when it is none.
long long CatalogueNumberOf(const std::string& word) {
    if (word.empty() || word.size() > 9 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::stoll(word);
}

bool IsMagnitude(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(value) && value >= -30.0 && value <= 30.0;
}

}  // namespace

const char* BodyKindWord(BodyKind kind) {
    switch (kind) {
        case BodyKind::Elements:
            return "elements";
        case BodyKind::Transmitters:
            return "transmitters";
        case BodyKind::Magnitudes:
            return "magnitudes";
    }
    return "";
}

std::optional<BodyKind> BodyKindFromWord(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (BodyKind kind : {BodyKind::Elements, BodyKind::Transmitters, BodyKind::Magnitudes}) {
        if (lower == BodyKindWord(kind)) return kind;
    }
    return std::nullopt;
}

int BodyEntries(const BodyCheck& check) {
    return check.kind == BodyKind::Elements ? check.setsRead : check.entries;
}

BodyCheck CheckElementBody(std::string_view body) {
    BodyCheck check = OuterCheck(BodyKind::Elements, body, "element sets");
    if (!check.problem.empty()) return check;
    check = ReadBody(body);
    if (!check.problem.empty()) return check;
    check.problem = CutOffProblem(body);
    if (check.problem.empty()) check.problem = OmmCutOffProblem(body);
    check.accepted = check.problem.empty();
    return check;
}

BodyCheck CheckTransmitterBody(std::string_view body) {
    BodyCheck check = OuterCheck(BodyKind::Transmitters, body, "a transmitter list");
    if (!check.problem.empty()) return check;
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& error) {
        // Text that stops where the parser still wanted more was cut short.
        check.problem =
            error.byte > body.size() ? "the body ends inside the JSON text" : "not JSON text";
        return check;
    }
    if (!list.is_array()) {
        check.problem = "not a list of transmitters (a JSON array)";
        return check;
    }
    if (list.empty()) {
        check.problem = "an empty list of transmitters";
        return check;
    }
    // Each record is judged as tav-list and tav-track will read it.
    const TransmitterList read = ParseTransmitters(body);
    std::set<long long> satellites;
    for (const Transmitter& transmitter : read.transmitters) {
        satellites.insert(transmitter.catalogNumber);
    }
    check.entries = static_cast<int>(read.transmitters.size());
    check.badEntries = read.skipped;
    CountEntries(check, check.entries + check.badEntries, satellites,
                 "no usable transmitter in it (a numeric norad_cat_id and a frequency)",
                 "usable transmitters");
    return check;
}

BodyCheck CheckMagnitudeBody(std::string_view body) {
    BodyCheck check = OuterCheck(BodyKind::Magnitudes, body, "magnitudes");
    if (!check.problem.empty()) return check;
    std::set<long long> satellites;
    int total = 0;
    bool lastIsData = false;
    for (const std::string_view line : Lines(body)) {
        std::istringstream words{std::string(line.substr(0, line.find('#')))};
        std::string number;
        std::string magnitude;
        lastIsData = static_cast<bool>(words >> number);
        if (!lastIsData) continue;
        ++total;
        words >> magnitude;
        const long long catalogue = CatalogueNumberOf(number);
        if (catalogue == 0 || !IsMagnitude(magnitude)) {
            ++check.badEntries;
            continue;
        }
        ++check.entries;
        satellites.insert(catalogue);
    }
    // A cut in the last line can leave another catalogue number or magnitude
    // that still reads well: "25544 2.1" from "25544 2.15".
    if (lastIsData && body.back() != '\n' && body.back() != '\r') {
        check.problem = "the body ends inside a line";
        return check;
    }
    CountEntries(check, total, satellites, "no magnitude lines in it",
                 "lines of a catalogue number and a magnitude");
    return check;
}

BodyCheck CheckBody(BodyKind kind, std::string_view body) {
    switch (kind) {
        case BodyKind::Transmitters:
            return CheckTransmitterBody(body);
        case BodyKind::Magnitudes:
            return CheckMagnitudeBody(body);
        case BodyKind::Elements:
            break;
    }
    return CheckElementBody(body);
}

}  // namespace tav
