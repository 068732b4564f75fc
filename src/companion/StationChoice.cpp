/*
 * Picks stations out of the stations file by name, all or nothing, and converts one to the
 * coordinates the search works with. ChooseStations finds the path, reads the file, then copies
 * the matches in the order asked. An error leaves the result without stations.
 */
#include "companion/StationChoice.h"

namespace tav {

namespace {

// A name as a message shows it: no control characters.
std::string Shown(std::string name) {
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return "'" + name + "'";
}

}  // namespace

StationChoice ChooseStations(const std::string& file, const std::vector<std::string>& names) {
    StationChoice choice;
    // Without names the file is not looked for, so its absence is no error.
    if (names.empty()) return choice;
    const std::string path = file.empty() ? DefaultStationsFilePath() : file;
    if (path.empty()) {
        choice.error = "no stations file: neither XDG_CONFIG_HOME nor HOME is set; use --stations";
        return choice;
    }
    const StationsFile read = ReadStationsFile(path);
    if (!read.error.empty()) {
        choice.error = read.error;
        return choice;
    }
    for (const std::string& name : names) {
        if (name == "*") {
            if (read.stations.empty()) choice.error = path + ": no station in the file";
            for (const Station& station : read.stations) {
                // Checking against what is already chosen keeps each station once, so "home *"
                // gives home first and then the others.
                if (!FindStation(choice.stations, station.name)) choice.stations.push_back(station);
            }
            continue;
        }
        const Station* station = FindStation(read.stations, name);
        if (station == nullptr) {
            choice.error = path + ": no station named " + Shown(name);
            choice.stations.clear();
            return choice;
        }
        if (!FindStation(choice.stations, name)) choice.stations.push_back(*station);
    }
    if (!choice.error.empty()) choice.stations.clear();
    return choice;
}

Qth StationQth(const Station& station) {
    const double east =
        station.longitudeDeg < 0.0 ? station.longitudeDeg + 360.0 : station.longitudeDeg;
    // West longitudes wrap, -8.9 to 351.1; a tiny negative one such as -1e-20 rounds to exactly
    // 360.0 in the addition and becomes 0.
    return Qth{static_cast<float>(east >= 360.0 ? 0.0 : east),
               static_cast<float>(station.latitudeDeg)};
}

}  // namespace tav
