/*
 * Builds the text form of tracked passes as one string: for each pass a title line, a line of
 * times and notes, a column head between two rules, and a row for each track point. Which optional
 * columns appear is decided once a pass from which of its vectors hold anything, and that choice
 * sets the widths, the heads and the rule's length together, so that heads and figures stay in
 * line.
 */
#include "export/TrackWriter.h"

#include "export/TableWriter.h"
#include "platform/NumberText.h"

namespace tav {

namespace {

const char* const kEnd = "\r\n";

std::string Fixed(double value, int decimals, int width) {
    std::string result = FixedText(value, decimals, width);
    // Never a "-0.0" for a value that rounds to zero.
    const std::size_t minus = result.find('-');
    // The sign is overwritten with a blank, not erased, so the text keeps its length. With one
    // decimal, -0.04 comes out as "-0.0", has no digit from 1 to 9 and loses its minus; -0.06
    // gives "-0.1" and keeps it.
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
    // A plain step leaves the switch for here; three blanks take a label's room, so the figures
    // after it stay aligned.
    return "   ";
}

// The columns of a row after its time. With the received frequency and the
// light both, each column gives up a blank so that a row keeps to 80.
struct Columns {
    // The widths and the head texts describe one layout and must change together: 12 for time and
    // label plus 9, 11, 11 and 11 makes 54, the length of head.
    int azimuth = 9, elevation = 11, range = 11, rate = 11, received = 14, light = 8, sun = 7;
    const char* head = "Time          Azimuth  Elevation   Range km  Rate km/s";
    const char* receivedHead = "  Received MHz";
    const char* lightHead = "  Light     SunEl";
};

Columns ColumnsFor(bool doppler, bool sky) {
    Columns columns;
    // Only both extras together need the narrow set: the default widths would give 54 + 14 + 17 =
    // 85 characters, and the five blanks given up below make it 80.
    if (!(doppler && sky)) return columns;
    columns.azimuth = 8;
    columns.elevation = columns.range = columns.rate = 10;
    columns.sun = 6;
    columns.head = "Time         Azimuth Elevation  Range km Rate km/s";
    columns.lightHead = "  Light    SunEl";
    return columns;
}

}  // namespace

std::string WriteTrack(const ExportContext& context, const std::vector<TrackedPass>& tracks) {
    std::string out;
    for (const TrackedPass& track : tracks) {
        const bool doppler = !track.receivedMHz.empty();
        const bool sky = !track.sky.empty();
        // The magnitude when the run knows magnitudes; with the received frequency the row has
        // no room left in 80 columns, so it is left out there.
        const bool magnitude = sky && !doppler && static_cast<bool>(context.magnitudes);
        const Columns columns = ColumnsFor(doppler, sky);
        // The 2 is the gap before the light name, the 6 the magnitude's field. With sky and
        // magnitude but no frequency the sum is 54 + 17 + 6 = 77.
        const int width = 12 + columns.azimuth + columns.elevation + columns.range + columns.rate +
                          (doppler ? columns.received : 0) +
                          (sky ? 2 + columns.light + columns.sun : 0) + (magnitude ? 6 : 0);
        const std::string rule = Rule(context, static_cast<std::size_t>(width));
        const PrecisePass& pass = track.pass;
        const long long aos = UnixSeconds(pass.aos), los = UnixSeconds(pass.los);
        out += kEnd;
        out += NameText(context, track.name);
        if (!track.catalog.empty()) out += "  (" + track.catalog + ")";
        out += "   pass " + std::to_string(track.number) + " of " + std::to_string(track.count);
        const Qth qth = PrintedQth(context);
        out += "   QTH : " + FormatUsing("###.#", qth.longitude) + " /" +
               FormatUsing("###.#", qth.latitude);
        if (!context.locator.empty()) out += "  " + context.locator;
        if (const std::string model = ModelNote(context); !model.empty()) out += "   " + model;
        out += kEnd;
        out += ScaleDate(context.scale, aos) + "  AOS " + ScaleClock(context.scale, aos) +
               "  TCA " + ScaleClock(context.scale, UnixSeconds(pass.tca)) + "  LOS " +
               ScaleClock(context.scale, los) + "  max " + Fixed(pass.maxElevation, 1, 0) +
               " deg  Times: " + context.scale.Name();
        if (pass.startsBefore) {
            out += pass.noAos ? "  (up at the start, no AOS found)" : "  (up at the start)";
        }
        // Decay is tested first, so a pass marked both ways gets the decay note alone.
        if (pass.endsAtDecay) {
            out += "  (ends where the set decays)";
        } else if (pass.endsAfter) {
            out += "  (up at the end)";
        }
        out += kEnd;
        out += rule + kEnd;
        out += columns.head;
        if (doppler) out += columns.receivedHead;
        if (sky) out += columns.lightHead;
        if (magnitude) out += "   Mag";
        out += kEnd;
        out += rule + kEnd;
        // Begins as the AOS date, which the line of times already gives, so a date line appears
        // only once a row differs from it.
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
                   Fixed(PrintedAzimuth(point.azimuth, 1), 1, columns.azimuth) +
                   Fixed(point.elevation, 1, columns.elevation) +
                   Fixed(point.rangeKm, 1, columns.range) +
                   Fixed(point.rangeRateKmS, 3, columns.rate);
            // The index test leaves the field out on a row the vector does not reach, instead of
            // reading past its end.
            if (doppler && i < track.receivedMHz.size()) {
                out += Fixed(track.receivedMHz[i], 6, columns.received);
            }
            if (sky && i < track.sky.size()) {
                const std::string light(IlluminationName(track.sky[i].light));
                // The name must fit the light column's 8 characters: the count of blanks is an
                // unsigned difference, which would wrap to a huge number.
                out += "  " + light +
                       std::string(static_cast<std::size_t>(columns.light) - light.size(), ' ') +
                       Fixed(track.sky[i].sunElevationDeg, 1, columns.sun);
                // Blank but while the satellite is sunlit in a dark sky.
                if (magnitude && i < track.magnitudes.size() && track.magnitudes[i]) {
                    // Nothing follows this column, so a row without a magnitude can simply end
                    // early.
                    out += Fixed(*track.magnitudes[i], 1, 6);
                }
            }
            out += kEnd;
        }
    }
    return out;
}

}  // namespace tav
