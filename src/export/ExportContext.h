#pragma once
// What tav-list's precise formats know about a run: the location, the window,
// the element file in figures, the time scale and the text's encoding.

#include <optional>
#include <string>
#include <vector>

#include "core/ElementSet.h"
#include "core/Observer.h"
#include "core/Qth.h"
#include "core/TimeScale.h"
#include "events/HorizonMask.h"
#include "events/OrbitModels.h"
#include "events/PassStream.h"
#include "export/PassBrightness.h"
#include "export/PassRadios.h"
#include "sky/PassVisibility.h"

namespace tav {

// A station of a run of several, or of --shared: its name, its locator as written, its place
// (degrees east 0 to 360) and height, and its horizon.
struct RunStation {
    std::string name;
    std::string locator;
    Qth qth;
    double altitudeM = 0.0;
    HorizonMask horizon;
};

struct ExportContext {
    // Where the run observes from, joined once: the searches, tracks and looks take it whole.
    Observer observer;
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
    // outputs keep every byte: only a model with an OutputName is named in them.
    const OrbitModelKind* model = OrbitModelNamed("tav");
    int setsWithoutBstar = 0;  // predictable sets that gave no B* (AMSAT): SGP4 takes 0
    // Each pass's visible part, the Sun's elevation and the shadow, worked out and written.
    // Always with SGP4; the listing model's outputs keep their bytes unless it is asked for.
    bool visibility = false;
    VisibilityOptions visibilityOptions;
    // Each satellite's magnitude law, with visibility; empty: no satellite has a standard
    // magnitude, and the magnitude columns stay empty.
    MagnitudeLawOf magnitudes;
    // The transmitter file's satellites, when a run has one: csv gives each pass's downlink,
    // json its transmitters, a track its received frequency. None: no such columns.
    const RadiosByCatalog* radios = nullptr;
    // A station of the stations file: its name, its locator as written, its horizon. Without
    // one the location is ZEVIRI.SQF's or the options', and its locator is worked out.
    std::string stationName;
    std::string locator;
    HorizonMask horizon;
    // A run of several stations (--station '*', or several without --shared): each station in
    // the run's order, each pass searched from every one and saying whose it is. Empty: the
    // one observer above.
    std::vector<RunStation> stations;
    // ics: each event reminds this many minutes before its AOS; none: no reminder.
    std::optional<int> alarmMinutes;
};

// The location as the writers print it: the settings' single-precision figures, degrees east
// 0 to 360 (the observer was widened from them exactly).
inline Qth PrintedQth(const ExportContext& context) { return QthOf(context.observer); }

// The station's observer: its place and height.
inline Observer ObserverOf(const RunStation& station) {
    return ObserverAt(station.qth, station.altitudeM);
}
// Its locator as written, or the six characters of its place.
std::string LocatorOf(const RunStation& station);
// The station of the run called name; none when there is none.
const RunStation* RunStationNamed(const ExportContext& context, const std::string& name);

// The location's locator: the station's, or the six characters of the printed location.
std::string LocatorOf(const ExportContext& context);

// "SGP4" and, when some sets gave no B*, how many were taken with B* = 0; empty for the
// listing model, which the outputs never named.
std::string ModelNote(const ExportContext& context);

// A rule of the table or the track: 0xC4 bytes, or U+2500 in UTF-8.
std::string Rule(const ExportContext& context, std::size_t width);
// A name from the element file in the text's encoding, cut or padded to width characters.
std::string NameField(const ExportContext& context, const std::string& name, std::size_t width);
// The whole name in the text's encoding.
std::string NameText(const ExportContext& context, const std::string& name);

// Fills the element summary from the table, or from sets of any number.
void DescribeElements(ExportContext& context, const SatelliteTable& table);
void DescribeElements(ExportContext& context, const std::vector<SearchSet>& sets);

}  // namespace tav
