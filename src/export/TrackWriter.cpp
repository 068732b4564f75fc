#include "export/TrackWriter.h"

#include <cstdio>

#include "export/TableWriter.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

const char* const kEnd = "\r\n";

std::string Fixed(double value, int decimals, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    std::string result = text;
    // Never a "-0.0" for a value that rounds to zero.
    const std::size_t minus = result.find('-');
    if (minus != std::string::npos && result.find_first_of("123456789") == std::string::npos) {
        result[minus] = ' ';
    }
    return result;
}

const char* KindText(TrackPoint::Kind kind) {
    switch (kind) {
        case TrackPoint::Kind::Aos:
            return "AOS";
        case TrackPoint::Kind::Tca:
            return "TCA";
        case TrackPoint::Kind::Los:
            return "LOS";
        case TrackPoint::Kind::Step:
            break;
    }
    return "   ";
}

}  // namespace

std::string WriteTrack(const ExportContext& context, const std::vector<TrackedPass>& tracks) {
    std::string out;
    for (const TrackedPass& track : tracks) {
        const bool doppler = !track.receivedMHz.empty();
        const bool sky = !track.sky.empty();
        const std::string rule = Rule(context, 54 + (doppler ? 14 : 0) + (sky ? 23 : 0));
        const PrecisePass& pass = track.pass;
        const long long aos = UnixSeconds(pass.aos), los = UnixSeconds(pass.los);
        out += kEnd;
        out += NameText(context, track.name);
        if (!track.catalog.empty()) out += "  (" + track.catalog + ")";
        out += "   pass " + std::to_string(track.number) + " of " + std::to_string(track.count);
        out += "   QTH : " + FormatUsing("###.#", context.qth.longitude) + " /" +
               FormatUsing("###.#", context.qth.latitude);
        if (const std::string model = ModelNote(context); !model.empty()) out += "   " + model;
        out += kEnd;
        out += ScaleDate(context.scale, aos) + "  AOS " + ScaleClock(context.scale, aos) +
               "  TCA " + ScaleClock(context.scale, UnixSeconds(pass.tca)) + "  LOS " +
               ScaleClock(context.scale, los) + "  max " + Fixed(pass.maxElevation, 1, 0) +
               " deg  Times: " + context.scale.Name();
        if (pass.startsBefore) {
            out += pass.noAos ? "  (up at the start, no AOS found)" : "  (up at the start)";
        }
        if (pass.endsAtDecay) {
            out += "  (ends where the set decays)";
        } else if (pass.endsAfter) {
            out += "  (up at the end)";
        }
        out += kEnd;
        out += rule + kEnd;
        out += "Time          Azimuth  Elevation   Range km  Rate km/s";
        if (doppler) out += "  Received MHz";
        if (sky) out += "  Light     SunEl   Mag";
        out += kEnd;
        out += rule + kEnd;
        std::string day = ScaleDate(context.scale, aos);
        for (std::size_t i = 0; i < track.points.size(); ++i) {
            const TrackPoint& point = track.points[i];
            // A pass over midnight says where the date changes.
            const std::string date = ScaleDate(context.scale, UnixSeconds(point.time));
            if (date != day) {
                day = date;
                out += date + kEnd;
            }
            out += ScaleClock(context.scale, UnixSeconds(point.time)) + " " + KindText(point.kind) +
                   Fixed(PrintedAzimuth(point.azimuth, 1), 1, 9) + Fixed(point.elevation, 1, 11) +
                   Fixed(point.rangeKm, 1, 11) + Fixed(point.rangeRateKmS, 3, 11);
            if (doppler && i < track.receivedMHz.size()) out += Fixed(track.receivedMHz[i], 6, 14);
            if (sky && i < track.sky.size()) {
                const std::string light(IlluminationName(track.sky[i].light));
                out += "  " + light + std::string(8 - light.size(), ' ') +
                       Fixed(track.sky[i].sunElevationDeg, 1, 7);
                // Blank but while the satellite is sunlit in a dark sky.
                if (i < track.magnitudes.size() && track.magnitudes[i]) {
                    out += Fixed(*track.magnitudes[i], 1, 6);
                }
            }
            out += kEnd;
        }
    }
    return out;
}

}  // namespace tav
