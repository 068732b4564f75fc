/*
 * Reads the text of a stations file into Station records, stopping at the first fault with a
 * message that names file and line. Each line is split into words; ReadStation takes the first as
 * the name and the rest as key=value fields, and checks after the last field that they give
 * exactly one location. Helpers return "" for success or the message, which is passed up until
 * ParseStations puts the file and line in front. Afterwards each station has both coordinates and
 * a locator, whichever of them the line gave.
 */
#include "companion/StationsFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "companion/DataFile.h"
#include "companion/OptionValues.h"
#include "core/Maidenhead.h"

namespace tav {

namespace {

// Metres, both ends allowed. ReadRanged prints its limits cast to int, so a limit with a fraction
// would be shown wrongly in the message.
constexpr double kLowestAltitudeM = -1000.0;
constexpr double kHighestAltitudeM = 20000.0;

// A value as a message echoes it: short, and without control characters.
std::string Echo(std::string_view text) {
    constexpr std::size_t kLimit = 40;
    std::string shown(text.substr(0, kLimit));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return "'" + shown + (text.size() > kLimit ? "...'" : "'");
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// Runs of separators count as one and no part is ever empty, so "0:5,,90:12" gives two points. The
// parts are views into text and live only as long as it does.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(separators, at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        at = end;
    }
    return parts;
}

// A number in [low, high] for the key, or the message why not.
std::string ReadRanged(std::string_view key, std::string_view value, double low, double high,
                       double& out) {
    const std::optional<double> number = FiniteNumber(value);
    if (!number) return std::string(key) + " " + Echo(value) + " is not a number";
    if (*number < low || *number > high) {
        return std::string(key) + " " + Echo(value) + " is outside " +
               std::to_string(static_cast<int>(low)) + " to " +
               std::to_string(static_cast<int>(high));
    }
    // Written only on success; after a refusal the caller's value is as it was.
    out = *number;
    return "";
}

std::string ReadMask(std::string_view value, std::vector<MaskPoint>& mask) {
    if (value.empty()) return "mask= has no points";
    for (std::string_view point : Split(value, ",")) {
        const std::size_t colon = point.find(':');
        if (colon == std::string_view::npos)
            return "mask point " + Echo(point) + " is not azimuth:elevation";
        MaskPoint p;
        std::string wrong =
            ReadRanged("mask azimuth", point.substr(0, colon), 0.0, 360.0, p.azimuthDeg);
        if (wrong.empty())
            wrong =
                ReadRanged("mask elevation", point.substr(colon + 1), -90.0, 90.0, p.elevationDeg);
        if (!wrong.empty()) return wrong;
        // 0 and 360 are the same direction, so "0:5,360:7" is refused at its second point. The
        // comparison alone folds 360 to 0; the point is stored as written.
        const double around = p.azimuthDeg == 360.0 ? 0.0 : p.azimuthDeg;
        for (const MaskPoint& q : mask) {
            if ((q.azimuthDeg == 360.0 ? 0.0 : q.azimuthDeg) == around)
                return "mask azimuth " + Echo(point.substr(0, colon)) + " is given twice";
        }
        mask.push_back(p);
    }
    return "";
}

// The station of one line (name and fields), or the message why not.
std::string ReadStation(const std::vector<std::string_view>& words, Station& station) {
    // words must hold at least one entry; ParseStations passes over blank lines before calling.
    const std::string_view name = words[0];
    // Tested before the character check, which would also refuse '=' but with a message that hides
    // the likelier slip, a line without its name.
    if (name.find('=') != std::string_view::npos)
        return "the line starts with " + Echo(name) + ", not a station name";
    // This also keeps '*' from being a station name, which ChooseStations reads as all stations.
    if (!std::all_of(name.begin(), name.end(), IsNameCharacter))
        return "station name " + Echo(name) + " has more than letters, digits, '-', '_' and '.'";
    station.name = std::string(name);

    std::vector<std::string_view> seen;
    bool hasLat = false, hasLon = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Split at the first '='; a later one stays in the value and is judged with it.
        const std::size_t equals = words[i].find('=');
        if (equals == std::string_view::npos) return Echo(words[i]) + " is not key=value";
        const std::string_view key = words[i].substr(0, equals);
        const std::string_view value = words[i].substr(equals + 1);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return std::string(key) + "= is given twice";
        seen.push_back(key);
        std::string wrong;
        if (key == "lat") {
            wrong = ReadRanged(key, value, -90.0, 90.0, station.latitudeDeg);
            hasLat = true;
        } else if (key == "lon") {
            wrong = ReadRanged(key, value, -180.0, 180.0, station.longitudeDeg);
            hasLon = true;
        } else if (key == "alt") {
            wrong = ReadRanged(key, value, kLowestAltitudeM, kHighestAltitudeM, station.altitudeM);
        } else if (key == "locator") {
            // The decoder gets a capitals-only copy, so "JO41kv" goes in as "JO41KV"; the station
            // and the messages keep the user's spelling.
            std::string upper(value);
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const LocatorValue decoded = DecodeLocatorText(upper);
            if (!decoded.valid) {
                const std::string fault = LocatorPairFault(std::string(value));
                wrong = "locator " + Echo(value) +
                        (fault.empty() ? " is not a 2-, 4- or 6-character locator" : ": " + fault);
            } else {
                station.locator = std::string(value);
                station.latitudeDeg = decoded.qth.latitude;
                const double east = decoded.qth.longitude;
                // Station holds longitude as -180 to 180, so a decoded 351 east becomes -9.
                station.longitudeDeg = east > 180.0 ? east - 360.0 : east;
            }
        } else if (key == "mask") {
            wrong = ReadMask(value, station.mask);
        } else {
            wrong = "unknown key " + Echo(key) + " (lat, lon, locator, alt, mask)";
        }
        if (!wrong.empty()) return wrong;
    }
    // Fields may come in any order, so their combination can be judged only after the last one.
    // The locator is set only once it has decoded, hence non-empty means locator= was given.
    const bool hasLocator = !station.locator.empty();
    if (hasLocator && (hasLat || hasLon)) return "give lat= and lon=, or locator=, not both";
    // Past this line lat and lon are both given or both missing, which is why the next check looks
    // at hasLat alone.
    if (hasLat != hasLon) return hasLat ? "lat= without lon=" : "lon= without lat=";
    if (!hasLocator && !hasLat) return "no location: give lat= and lon=, or locator=";
    if (!hasLocator) {
        // Qth takes degrees east from 0, so lon=-8.9 goes in as 351.1; the station itself keeps
        // the signed value.
        const double east =
            station.longitudeDeg < 0.0 ? station.longitudeDeg + 360.0 : station.longitudeDeg;
        station.locator = MaidenheadLocator(
            Qth{static_cast<float>(east), static_cast<float>(station.latitudeDeg)});
    }
    return "";
}

}  // namespace

HorizonMask Station::Horizon(double minElevationDeg) const {
    return HorizonMask(mask, minElevationDeg);
}

StationsFile ParseStations(std::string_view text, const std::string& fileName) {
    StationsFile file;
    ForEachLine(text, [&](int lineNumber, std::string_view line) {
        // '\r' is among the separators, so lines ending in CR LF read like those ending in LF.
        const std::vector<std::string_view> words = Split(line, " \t\r\f\v");
        if (words.empty()) return true;
        Station station;
        std::string wrong = ReadStation(words, station);
        // Names are compared letter for letter: "Home" and "home" are two stations.
        if (wrong.empty() && FindStation(file.stations, station.name))
            wrong = "station " + Echo(station.name) + " is named twice";
        if (!wrong.empty()) {
            file.error = fileName + ":" + std::to_string(lineNumber) + ": " + wrong;
            // Stations from earlier lines go too, so a caller never works with half a file.
            file.stations.clear();
            return false;
        }
        file.stations.push_back(std::move(station));
        return true;
    });
    return file;
}

StationsFile ReadStationsFile(const std::string& path) {
    std::string bytes;
    const std::string unread = ReadDataFile(path, "a stations file", bytes);
    if (!unread.empty()) {
        StationsFile file;
        file.error = path + ": " + unread;
        return file;
    }
    return ParseStations(bytes, path);
}

std::string StationsFilePath(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/tav/stations";
    // An empty XDG_CONFIG_HOME does not start with '/' and so ends up here as well. Both arguments
    // may be null, as getenv gives for an unset variable.
    if (home && home[0] != '\0') return std::string(home) + "/.config/tav/stations";
    return "";
}

std::string DefaultStationsFilePath() {
    return StationsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

// The result points into the vector: adding to or clearing that vector can leave it dangling.
const Station* FindStation(const std::vector<Station>& stations, std::string_view name) {
    for (const Station& station : stations) {
        if (station.name == name) return &station;
    }
    return nullptr;
}

}  // namespace tav
