/*
 * Turns raw passes and element sets into the values and texts that the output formats share.
 * DescribeElements fills the summary counts and epochs of an ExportContext, which ModelNote later
 * reads, so it has to run first. DescribePass converts one pass into PassFacts with its times in
 * whole seconds. The remaining functions format text: they choose between UTF-8 and code page 437
 * by the context's utf8 flag, fit names to a width, and compute the locator.
 */
#include "export/PassReport.h"

#include <cmath>
#include <cstdio>

#include "export/ElementAge.h"
#include "orbit/Calendar.h"
#include "platform/Cp437.h"

namespace tav {

namespace {

bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // 0xC0 and 0xC1 are not accepted as first bytes because they could begin nothing but
            // overlong forms of ASCII; two-byte codes therefore need no range check below.
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + extra, so this keeps the loop below inside the
        // text and rejects a character cut off at the end.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

void DescribeElements(ExportContext& context, const SatelliteTable& table) {
    DescribeElements(context, TableSets(table));
}

void DescribeElements(ExportContext& context, const std::vector<SearchSet>& sets) {
    // The counters start again from zero, so a context can be described a second time. setsRead
    // counts the sets that cannot be predicted too; the other counters leave them out.
    context.setsRead = static_cast<int>(sets.size());
    context.setsPredictable = 0;
    context.setsDated = 0;
    context.setsWithoutBstar = 0;
    for (const SearchSet& entry : sets) {
        const ElementSet& set = *entry.set;
        if (!set.predictable) continue;
        ++context.setsPredictable;
        if (!set.hasBstar) ++context.setsWithoutBstar;
        if (!EpochIsDate(set)) continue;
        const double epoch = DayNumberFromEpoch(set.epoch);
        // With no dated set counted yet, the epoch is taken whatever the context held before, so
        // the 0.0 defaults do not pass for an oldest epoch.
        if (context.setsDated == 0 || epoch < context.oldestEpochUtc) {
            context.oldestEpochUtc = epoch;
        }
        if (context.setsDated == 0 || epoch > context.newestEpochUtc) {
            context.newestEpochUtc = epoch;
        }
        // Raised after both comparisons, since each of them uses a count of zero to recognise the
        // first dated set.
        ++context.setsDated;
    }
}

std::string ModelNote(const ExportContext& context) {
    if (context.model != PassModel::Sgp4) return {};
    std::string note = "SGP4";
    if (context.setsWithoutBstar > 0) {
        note += " (B* 0 for " + std::to_string(context.setsWithoutBstar) +
                (context.setsWithoutBstar == 1 ? " set without one)" : " sets without one)");
    }
    return note;
}

PassFacts DescribePass(const SatelliteTable& table, const PrecisePass& pass) {
    // pass.slot must be a valid index into the table the pass was computed from; it is not checked
    // here.
    return DescribePass(table.slots[static_cast<std::size_t>(pass.slot)], pass);
}

PassFacts DescribePass(const ElementSet& set, const PrecisePass& pass) {
    PassFacts facts;
    facts.name = TextToUtf8(set.satName);
    facts.listedName = set.satName;
    facts.catalog = set.catalogNumber;
    facts.aos = UnixSeconds(pass.aos);
    facts.tca = UnixSeconds(pass.tca);
    facts.los = UnixSeconds(pass.los);
    // From the printed seconds, so that LOS minus AOS is the duration shown.
    facts.durationSeconds = facts.los - facts.aos;
    facts.maxElevation = pass.maxElevation;
    facts.aosAzimuth = pass.aosAzimuth;
    facts.tcaAzimuth = pass.tcaAzimuth;
    facts.losAzimuth = pass.losAzimuth;
    facts.elementAgeDays = ElementAgeDays(set, pass.aos);
    facts.startsBefore = pass.startsBefore;
    facts.endsAfter = pass.endsAfter;
    return facts;
}

std::vector<std::string> FlagNames(const PassFacts& facts) {
    std::vector<std::string> names;
    if (facts.startsBefore) names.push_back("starts-before");
    if (facts.endsAfter) names.push_back("ends-after");
    return names;
}

std::string OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    const std::string result = text;
    // A small negative value such as -0.04 prints as "-0.0", and its sign is dropped here.
    return result == "-0.0" ? "0.0" : result;
}

std::string Rule(const ExportContext& context, std::size_t width) {
    if (!context.utf8) return std::string(width, '\xc4');
    std::string rule;
    // U+2500 takes three bytes in UTF-8, so the rule is width characters but 3 * width bytes long.
    rule.reserve(3 * width);
    for (std::size_t i = 0; i < width; ++i) rule += "\xe2\x94\x80";
    return rule;
}

std::string NameText(const ExportContext& context, const std::string& name) {
    return context.utf8 ? TextToUtf8(name) : name;
}

std::string NameField(const ExportContext& context, const std::string& name, std::size_t width) {
    // In code page 437 a byte is a character, so padding by the full width and then cutting serves
    // short and long names alike.
    if (!context.utf8) return (name + std::string(width, ' ')).substr(0, width);
    const std::string text = TextToUtf8(name);
    // Characters, not bytes: a UTF-8 character starts at every byte that does not continue one.
    std::size_t end = 0, characters = 0;
    while (end < text.size() && characters < width) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    // The loop stops at width characters at the latest, so the subtraction cannot wrap below zero.
    return text.substr(0, end) + std::string(width - characters, ' ');
}

std::string TextToUtf8(const std::string& text) {
    return IsUtf8(text) ? text : Cp437TextToUtf8(text);
}

std::string Cp437TextToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            out += byte;
            continue;
        }
        // Every glyph of the upper half lies below U+10000: two or three bytes.
        const char32_t glyph = Cp437ToUnicode(code);
        // U+00E9 is written as C3 A9 by the two-byte branch, U+2500 as E2 94 80 by the three-byte
        // one; the last byte is common to both.
        if (glyph < 0x800) {
            out += static_cast<char>(0xC0 | (glyph >> 6));
        } else {
            out += static_cast<char>(0xE0 | (glyph >> 12));
            out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (glyph & 0x3F));
    }
    return out;
}

std::string MaidenheadLocator(const Qth& qth) {
    // The settings hold 0 to 360 east; the grid starts at 180 west.
    double lon = static_cast<double>(qth.longitude);
    if (lon >= 180.0) lon -= 360.0;
    // The upper limits keep the first letters within A to R: a longitude of exactly 360 would give
    // index 18, an S, and a latitude of 90 north would do the same below.
    lon = std::fmin(std::fmax(lon + 180.0, 0.0), 359.9999);
    const double lat =
        std::fmin(std::fmax(static_cast<double>(qth.latitude) + 90.0, 0.0), 179.9999);
    std::string text(6, ' ');
    // Pairs go from coarse to fine, longitude before latitude. For 8.9 east, 50.1 north, lon is
    // 188.9 and lat 140.1: fields 9 and 14 give JO, squares 4 and 0 give 40, subsquares 10 and 2
    // give kc, together JO40kc.
    text[0] = static_cast<char>('A' + static_cast<int>(lon / 20.0));
    text[1] = static_cast<char>('A' + static_cast<int>(lat / 10.0));
    text[2] = static_cast<char>('0' + static_cast<int>(std::fmod(lon, 20.0) / 2.0));
    text[3] = static_cast<char>('0' + static_cast<int>(std::fmod(lat, 10.0)));
    text[4] = static_cast<char>('a' + static_cast<int>(std::fmod(lon, 2.0) * 12.0));
    text[5] = static_cast<char>('a' + static_cast<int>(std::fmod(lat, 1.0) * 24.0));
    return text;
}

}  // namespace tav
