#pragma once
// What tav-list's precise formats say about a run and each of its passes,
// worked out once so that csv, json, ics and the table agree to the digit.

#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/Qth.h"
#include "events/PassStream.h"
#include "events/PreciseEvents.h"
#include "export/OutputFormat.h"
#include "export/TimeScale.h"

namespace tav {

struct ExportContext {
    Qth qth;
    double startUtc = 0.0, endUtc = 0.0;  // UTC DayNumbers
    std::string elementFile;
    int setsRead = 0;
    int setsPredictable = 0;
    int setsDated = 0;                                  // predictable, with an epoch that is a date
    double oldestEpochUtc = 0.0, newestEpochUtc = 0.0;  // of those
    TimeScale scale = TimeScale::Utc();                 // listing time
    bool localColumns = false;                          // --tz: local times beside UTC
    bool utf8 = false;  // table and track in UTF-8; false: code page 437 like the listing
    // The orbit model. The listing's own is what the precise formats always used, and its
    // outputs keep every byte: only SGP4 is named in them.
    PassModel model = PassModel::Tav;
    double altitudeM = 0.0;    // the observer's height (SGP4)
    int setsWithoutBstar = 0;  // predictable sets that gave no B* (AMSAT): SGP4 takes 0
};

// "SGP4" and, when some sets gave no B*, how many were taken with B* = 0; empty for the
// listing model, which the outputs never named.
std::string ModelNote(const ExportContext& context);

// A rule of the table or the track: 0xC4 bytes, or U+2500 in UTF-8.
std::string Rule(const ExportContext& context, std::size_t width);
// A name from the element file in the text's encoding, cut or padded to width characters.
std::string NameField(const ExportContext& context, const std::string& name, std::size_t width);
// The whole name in the text's encoding.
std::string NameText(const ExportContext& context, const std::string& name);

// Fills the element summary from the table, or from every set of a file.
void DescribeElements(ExportContext& context, const SatelliteTable& table);
void DescribeElements(ExportContext& context, const std::vector<SearchSet>& sets);

struct PassFacts {
    std::string name;                     // UTF-8
    std::string listedName;               // as the element file gives it
    std::string catalog;                  // digits or empty
    long long aos = 0, tca = 0, los = 0;  // Unix seconds, rounded
    long long durationSeconds = 0;
    double maxElevation = 0.0;
    double aosAzimuth = 0.0, tcaAzimuth = 0.0, losAzimuth = 0.0;
    double elementAgeDays = 0.0;  // AOS minus the epoch; not a number when the epoch is no date
    bool startsBefore = false, endsAfter = false;
};

PassFacts DescribePass(const SatelliteTable& table, const PrecisePass& pass);
// The same for the set the pass is of.
PassFacts DescribePass(const ElementSet& set, const PrecisePass& pass);
// "starts-before", "ends-after", in that order.
std::vector<std::string> FlagNames(const PassFacts& facts);

// A number with one decimal; never "-0.0".
std::string OneDecimal(double value);
// A name from an element file as UTF-8: kept when it already is, read as
// code page 437 (the PC files' character set) when it is not.
std::string TextToUtf8(const std::string& text);
// Code page 437 text as UTF-8 for a terminal: bytes from 0x80 become their
// glyphs; ASCII, line ends and tabs stay the bytes they are.
std::string Cp437TextToUtf8(const std::string& bytes);
// The six-character Maidenhead locator of the location.
std::string MaidenheadLocator(const Qth& qth);

}  // namespace tav
