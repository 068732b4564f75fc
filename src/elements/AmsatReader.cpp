#include <string>
#include <string_view>
#include <utility>

#include "core/Program.h"
#include "elements/CatalogNumber.h"
#include "elements/ElementFileReader.h"
#include "platform/NumberReader.h"

namespace tav {

namespace {

constexpr std::string_view kSatelliteKey = "Satellite:";
constexpr std::string_view kCatalogLabel = "Catalog number:";

bool HasSatelliteKey(const std::string& line) {
    return line.find(kSatelliteKey) != std::string::npos;
}

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The record's name, or "" when it is blank or a slot before already holds
// it: the first record of a name wins.
std::string RecordName(const Program& program, const std::string& line, int slot) {
    const auto at = line.find(kSatelliteKey);
    std::string name = TrimBlanks(std::string_view(line).substr(at + kSatelliteKey.size()));
    for (int earlier = 1; earlier < slot && !name.empty(); ++earlier) {
        if (program.table.slots[static_cast<std::size_t>(earlier)].satName == name) name.clear();
    }
    return name;
}

}  // namespace

void ReadAmsatRecords(Program& program, int channel) {
    Channels& files = program.Files();
    SatelliteTable& table = program.table;
    int n = 1;
    // A "Satellite:" line met while the keys of a record were sought; it
    // starts the next record. Such a line is never empty.
    std::string pending;

    for (;;) {
        std::string line;
        if (!pending.empty()) {
            line.swap(pending);
        } else {
            if (files.AtEnd(channel)) break;
            line = files.ReadLine(channel);
            if (!HasSatelliteKey(line)) continue;
        }

        const std::string name = RecordName(program, line, n);
        if (name.empty()) continue;
        ElementSet& slot = table.slots[static_cast<std::size_t>(n)];
        slot.satName = name;
        slot.catalogNumber.clear();

        bool complete = true;
        for (int k = 1; k <= 9 && complete; ++k) {
            const std::string_view key = kAmsatKeys[static_cast<std::size_t>(k)];
            for (;;) {
                if (files.AtEnd(channel)) {
                    complete = false;  // the file ends inside the record
                    break;
                }
                std::string valueLine = files.ReadLine(channel);
                // A record missing a key ends at the next record rather than
                // borrowing its values; checked before the key, since a name
                // may itself contain a key such as "rate:".
                if (HasSatelliteKey(valueLine)) {
                    pending = std::move(valueLine);
                    complete = false;
                    break;
                }
                // Only noted: the line takes part in the search for the keys
                // as any other line does.
                if (const auto label = valueLine.find(kCatalogLabel);
                    label != std::string::npos && slot.catalogNumber.empty()) {
                    slot.catalogNumber = CatalogNumberFromText(
                        std::string_view(valueLine).substr(label + kCatalogLabel.size()));
                }
                const auto at = valueLine.find(key);
                if (at != std::string::npos) {
                    table.rawElements[static_cast<std::size_t>(k)] = ReadNumber(
                        std::string_view(valueLine).substr(at + key.size()), NumberMode::Field);
                    break;
                }
            }
        }
        // An incomplete record goes on with the next one, or meets the end.
        if (!complete) continue;
        if (!AcceptRecord(program, n)) break;
    }

    FinishReading(program, channel, n);
}

}  // namespace tav
