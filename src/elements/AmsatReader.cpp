#include <string>
#include <string_view>
#include <utility>

#include "elements/CatalogNumber.h"
#include "elements/ElementReaders.h"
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

std::string RecordName(const std::string& line) {
    const auto at = line.find(kSatelliteKey);
    return TrimBlanks(std::string_view(line).substr(at + kSatelliteKey.size()));
}

}  // namespace

void ReadAmsatSets(ByteCursor& bytes, ElementCollector& sets) {
    auto& raw = sets.Raw();
    // A "Satellite:" line met while the keys of a record were sought; it
    // starts the next record. Such a line is never empty.
    std::string pending;
    std::uint64_t pendingAt = 0;

    for (;;) {
        std::string line;
        std::uint64_t lineAt = bytes.Position();
        if (!pending.empty()) {
            line.swap(pending);
            lineAt = pendingAt;
        } else {
            if (bytes.AtEnd()) break;
            line = bytes.ReadLine();
            if (!HasSatelliteKey(line)) continue;
        }

        if (sets.PieceEndsAt(lineAt)) break;
        // The first record of a name wins.
        const std::string name = RecordName(line);
        if (name.empty() || sets.HasName(name)) {
            sets.Skip(lineAt,
                      name.empty() ? "a record without a name" : "a second record for " + name);
            continue;
        }
        std::string catalogNumber;

        std::string_view missing;
        for (int k = 1; k <= 9 && missing.empty(); ++k) {
            const std::string_view key = kAmsatKeys[static_cast<std::size_t>(k)];
            for (;;) {
                if (bytes.AtEnd()) {
                    missing = key;  // the file ends inside the record
                    break;
                }
                const std::uint64_t valueAt = bytes.Position();
                std::string valueLine = bytes.ReadLine();
                // A record missing a key ends at the next record rather than
                // borrowing its values; checked before the key, since a name
                // may itself contain a key such as "rate:".
                if (HasSatelliteKey(valueLine)) {
                    pending = std::move(valueLine);
                    pendingAt = valueAt;
                    missing = key;
                    break;
                }
                // Only noted: the line takes part in the search for the keys
                // as any other line does.
                if (const auto label = valueLine.find(kCatalogLabel);
                    label != std::string::npos && catalogNumber.empty()) {
                    catalogNumber = CatalogNumberFromText(
                        std::string_view(valueLine).substr(label + kCatalogLabel.size()));
                }
                const auto at = valueLine.find(key);
                if (at != std::string::npos) {
                    raw[static_cast<std::size_t>(k)] = ReadNumber(
                        std::string_view(valueLine).substr(at + key.size()), NumberMode::Field);
                    break;
                }
            }
        }
        // An incomplete record goes on with the next one, or meets the end.
        if (!missing.empty()) {
            sets.Skip(lineAt,
                      "the record of " + name + " has no \"" + std::string(missing) + "\" line",
                      name);
            continue;
        }
        if (!sets.Accept(name, catalogNumber)) break;
    }
}

}  // namespace tav
