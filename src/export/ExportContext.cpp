/*
 * Sums up the element sets of a run in its context and gives the writers the texts they share: the
 * model note, rules, names and locators. The encoding flag of the context decides between UTF-8
 * and code page 437, and widths are counted in characters either way. The model note reads a count
 * that DescribeElements fills, so that has to run first.
 */
#include "export/ExportContext.h"

#include "core/Maidenhead.h"
#include "export/ElementAge.h"
#include "orbit/Calendar.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"

namespace tav {

void DescribeElements(ExportContext& context, const SatelliteTable& table) {
    DescribeElements(context, TableSets(table));
}

void DescribeElements(ExportContext& context, const std::vector<SearchSet>& sets) {
    context.setsRead = static_cast<int>(sets.size());
    context.setsPredictable = 0;
    context.setsDated = 0;
    context.setsWithoutBstar = 0;
    for (const SearchSet& entry : sets) {
        const ElementSet& set = *entry.set;
        if (!set.predictable) continue;
        ++context.setsPredictable;
        // Counted before the epoch is looked at, so a set with an undated epoch is included.
        if (!set.hasBstar) ++context.setsWithoutBstar;
        if (!EpochIsDate(set)) continue;
        const double epoch = DayNumberFromEpoch(set.epoch);
        // The first dated set seeds both ends. Without a dated set they keep their former values,
        // so they mean something only when setsDated is above 0.
        if (context.setsDated == 0 || epoch < context.oldestEpochUtc) {
            context.oldestEpochUtc = epoch;
        }
        if (context.setsDated == 0 || epoch > context.newestEpochUtc) {
            context.newestEpochUtc = epoch;
        }
        ++context.setsDated;
    }
}

std::string ModelNote(const ExportContext& context) {
    if (context.model->OutputName().empty()) return {};
    std::string note(context.model->OutputName());
    if (context.setsWithoutBstar > 0) {
        note += " (B* 0 for " + std::to_string(context.setsWithoutBstar) +
                (context.setsWithoutBstar == 1 ? " set without one)" : " sets without one)");
    }
    return note;
}

std::string Rule(const ExportContext& context, std::size_t width) {
    if (!context.utf8) return std::string(width, '\xc4');
    std::string rule;
    rule.reserve(3 * width);
    // One character is three bytes here, so the string is longer than width.
    for (std::size_t i = 0; i < width; ++i) rule += "\xe2\x94\x80";
    return rule;
}

std::string NameText(const ExportContext& context, const std::string& name) {
    return context.utf8 ? VisibleText(TextToUtf8(name)) : VisibleText(name, TextBytes::Cp437);
}

std::string NameField(const ExportContext& context, const std::string& name, std::size_t width) {
    // Padding by the full width before the cut serves short and long names alike: ISS at width 5
    // grows to 8 bytes and is cut to 5.
    if (!context.utf8) return (NameText(context, name) + std::string(width, ' ')).substr(0, width);
    const std::string text = NameText(context, name);
    // Characters, not bytes: a UTF-8 character starts at every byte that does not continue one.
    std::size_t end = 0, characters = 0;
    while (end < text.size() && characters < width) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    // The loop stops at width characters, so this subtraction cannot wrap below zero.
    return text.substr(0, end) + std::string(width - characters, ' ');
}

std::string LocatorOf(const ExportContext& context) {
    return context.locator.empty() ? MaidenheadLocator(PrintedQth(context)) : context.locator;
}

std::string LocatorOf(const RunStation& station) {
    return station.locator.empty() ? MaidenheadLocator(station.qth) : station.locator;
}

const RunStation* RunStationNamed(const ExportContext& context, const std::string& name) {
    for (const RunStation& station : context.stations) {
        // The first match wins. The pointer is into context.stations and holds only while that
        // vector is unchanged.
        if (station.name == name) return &station;
    }
    return nullptr;
}

}  // namespace tav
