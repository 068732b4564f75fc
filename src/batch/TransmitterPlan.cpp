/*
 * Finds the transmitter file of a run, reads it and turns its records into the radios listed for
 * each satellite. When a mode is asked for, it also collects the catalogue numbers that have that
 * mode, which later decide the sets that are kept. A missing file is an error only if a mode was
 * requested; an unreadable one ends the run with a failure status.
 */
#include "batch/TransmitterPlan.h"

#include <cstdio>
#include <map>
#include <optional>

#include "batch/BatchOutput.h"
#include "batch/BatchRun.h"
#include "companion/TransmitterChoice.h"
#include "platform/AsciiText.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"

namespace tav {

namespace {

// Hertz to megahertz: 145800000 gives 145.8, and an absent frequency stays absent.
std::optional<double> Mhz(const std::optional<double>& hz) {
    if (!hz) return std::nullopt;
    return *hz / 1e6;
}

// The data folder ZEVIRI.SQF names ("" the current one), or nothing when there is none here.
std::optional<std::string> DataFolder(const Settings& settings) {
    if (!SettingsFilePresent()) return std::nullopt;
    try {
        return ResolveDosDirectory(settings.dataPath);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace

bool HasMode(const Transmitter& transmitter, std::string_view mode) {
    const std::string wanted = AsciiUpper(std::string(mode));
    return transmitter.Live() &&
           (AsciiUpper(transmitter.mode) == wanted ||
            RadioModeName(RadioModeFor(transmitter.mode)) == std::string_view(wanted));
}

RadiosByCatalog RadiosFrom(const std::vector<Transmitter>& transmitters, std::string_view mode) {
    std::map<long, std::vector<Transmitter>> bySatellite;
    // Records are appended in file order, so "first" in the choice of a downlink means first in
    // the file for that satellite.
    for (const Transmitter& t : transmitters) bySatellite[t.catalogNumber].push_back(t);
    RadiosByCatalog radios;
    for (const auto& [catalog, own] : bySatellite) {
        SatelliteRadios& satellite = radios[std::to_string(catalog)];
        const Transmitter* chosen = ChooseDownlink(own, catalog, mode);
        // The fallback runs only when ChooseDownlink found nothing and a mode was given. It takes
        // the first transmitter that has a downlink frequency and satisfies HasMode.
        for (std::size_t i = 0; !chosen && !mode.empty() && i < own.size(); ++i) {
            if (own[i].downlinkLowHz && HasMode(own[i], mode)) chosen = &own[i];
        }
        for (const Transmitter& t : own) {
            // The choice is recognised by address, so the loop must go over own by reference. The
            // size before the append is the index the chosen record is about to get.
            if (&t == chosen) satellite.downlink = satellite.transmitters.size();
            satellite.transmitters.push_back({t.description, t.mode, Mhz(t.downlinkLowHz),
                                              Mhz(t.uplinkLowHz), t.invert, t.Live()});
        }
    }
    return radios;
}

bool WantsTransmitters(const BatchOptions& options) {
    return options.mode || options.trackPattern || options.format != OutputFormat::Text;
}

int LoadTransmitterPlan(const BatchOptions& options, const Settings& settings,
                        TransmitterPlan& plan) {
    // Clears whatever an earlier load left, so a run that wants no transmitters ends with an empty
    // plan.
    plan = TransmitterPlan{};
    if (!WantsTransmitters(options)) return 0;
    // A named file is a Linux path taken as given, like -o.
    if (options.transmitterFile) {
        plan.path = *options.transmitterFile;
    } else if (const std::optional<std::string> folder = DataFolder(settings)) {
        plan.path = FindTransmitterFile(*folder);
    }
    if (!plan.InUse()) {
        if (!options.mode) return 0;
        std::fprintf(stderr,
                     "tav-list: --mode needs a transmitter file: --transmitters FILE, or %s in "
                     "the data folder\n",
                     std::string(kTransmitterFileName).c_str());
        return kExitFailure;
    }
    const TransmitterList list = ReadTransmitterFile(plan.path);
    // Returned before any radios are filled in, though plan.path is already set, so InUse() is
    // true after this failure.
    if (!list.problem.empty()) return FileFailure(plan.path, list.problem);
    if (list.skipped > 0) {
        const std::string count = std::to_string(list.skipped);
        std::fprintf(stderr, "%s\n",
                     FileError(plan.path, count + (list.skipped == 1 ? " record" : " records") +
                                              " skipped, not usable")
                         .c_str());
    }
    const std::string mode = options.mode.value_or("");
    plan.radios = RadiosFrom(list.transmitters, mode);
    if (options.mode) {
        for (const Transmitter& t : list.transmitters) {
            // No downlink is required here, unlike in the fallback of RadiosFrom, so a satellite
            // can be kept by its mode and still have no downlink chosen. The number is stored as
            // plain decimal text, which Keeps compares with the element set's own text.
            if (HasMode(t, mode)) plan.withMode.insert(std::to_string(t.catalogNumber));
        }
    }
    return 0;
}

}  // namespace tav
