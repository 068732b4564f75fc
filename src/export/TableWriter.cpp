#include "export/TableWriter.h"

#include <cmath>
#include <filesystem>

#include "core/Maidenhead.h"
#include "events/WholePass.h"
#include "platform/NumberText.h"
#include "platform/VisibleText.h"

namespace tav {

namespace {

// The terminal TAV was made for is 80 columns wide: the table fits it.
constexpr int kRowWidth = 80;
const char* const kEnd = "\r\n";

std::string Padded(const std::string& text, std::size_t width) {
    return (text + std::string(width, ' ')).substr(0, width);
}

// Unlike Padded, this does not cut: a value that is too long pushes the row wider instead of
// losing digits.
std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A station's name as the table shows it: visible characters, cut to width.
std::string StationName(const std::string& name, std::size_t width) {
    return VisibleText(name).substr(0, width);
}

std::string WholeDegrees(double degrees) {
    return std::to_string(std::lround(PrintedAzimuth(degrees, 0)));
}

void Header(std::string& out, const ExportContext& context, const std::string& day) {
    const std::string rule = Rule(context, kRowWidth);
    out += kEnd;
    out += kEnd;
    // The file by its name alone, cut to what the line has left.
    const std::string file =
        VisibleText(std::filesystem::path(context.elementFile).filename().string());
    out += Padded("TAV " TAV_VERSION "  precise passes  " + day, 40) + file.substr(0, 40) + kEnd;
    const long long start = UnixSeconds(context.startUtc);
    const long long end = UnixSeconds(context.endUtc);
    const std::string window = "Window: " + ScaleDate(context.scale, start) + " " +
                               ScaleClock(context.scale, start) + " to " +
                               ScaleDate(context.scale, end) + " " + ScaleClock(context.scale, end);
    const auto place = [](const Qth& qth, const std::string& locator) {
        return "QTH : " + FormatUsing("###.#", qth.longitude) + " /" +
               FormatUsing("###.#", qth.latitude) + "  " + locator;
    };
    if (context.stations.empty()) {
        out += place(PrintedQth(context), LocatorOf(context)) + "  " + window + kEnd;
    } else {
        // A run of several stations: a line for each, the window on its own.
        for (const RunStation& station : context.stations) {
            const std::string line = place(station.qth, LocatorOf(station)) + "  ";
            out += line + StationName(station.name, kRowWidth - line.size()) + kEnd;
        }
        out += window + kEnd;
    }
    out += "Times: " + context.scale.Name().substr(0, kRowWidth - 7) + kEnd;
    if (const std::string model = ModelNote(context); !model.empty()) {
        out += "Model: " + model + kEnd;
    }
    out += rule + kEnd;
    // Azimuths at AOS, TCA and LOS.
    out += Padded("Date", 11) + Padded("Satellite", 14) + Padded("AOS", 9) + Padded("TCA", 9) +
           Padded("LOS", 8) + RightAligned("Dur", 8) + RightAligned("MaxEl", 6) +
           RightAligned("AzA", 4) + RightAligned("AzT", 4) + RightAligned("AzL", 4) + kEnd;
    out += rule + kEnd;
}

class TablePassWriter : public PassWriter {
public:
    // The context is kept by reference and has to outlive the writer.
    explicit TablePassWriter(const ExportContext& context) : context_(context) {}

    void Begin(std::string&) override {}

    std::string Body(const PassFacts& facts) const override {
        // Two places at most: how the pass meets the window's start, then how it ends.
        std::string mark;
        if (facts.startsBefore) mark += facts.noAos ? "{" : "<";
        if (facts.endsAtDecay) {
            mark += "D";
        } else if (facts.endsAfter) {
            mark += facts.noLos ? "}" : ">";
        }
        // Widths for the longest values: a duration of 31 days, azimuths of three digits.
        std::string row =
            ScaleDate(context_.scale, facts.aos) + " " + NameField(context_, facts.listedName, 13) +
            " " + ScaleClock(context_.scale, facts.aos) + " " +
            ScaleClock(context_.scale, facts.tca) + " " + ScaleClock(context_.scale, facts.los) +
            RightAligned(MinutesSeconds(facts.durationSeconds), 8) +
            RightAligned(OneDecimal(facts.maxElevation), 6) +
            RightAligned(WholeDegrees(facts.aosAzimuth), 4) +
            RightAligned(WholeDegrees(facts.tcaAzimuth), 4) +
            RightAligned(WholeDegrees(facts.losAzimuth), 4);
        // The column before the flags marks a visible pass; its span goes on a line of its own,
        // as the row has no room left in 80 columns.
        if (facts.visible) {
            row += "*" + mark;
        } else if (!mark.empty()) {
            row += " " + mark;
        }
        row += kEnd;
        // The row has no room for whose pass it is either: a line of its own under it.
        if (!facts.station.empty()) {
            row += std::string(11, ' ') + "station " + StationName(facts.station, 61) + kEnd;
        }
        if (facts.visible) {
            row += std::string(11, ' ') + "visible " +
                   ScaleClock(context_.scale, facts.visibleStart) + " to " +
                   ScaleClock(context_.scale, facts.visibleEnd) + "  max " +
                   OneDecimal(facts.visibleMaxElevation) + " deg at " +
                   WholeDegrees(facts.visibleMaxAzimuth) + "  Sun " +
                   OneDecimal(facts.sunElevation) + " deg" + kEnd;
            // The visible line has no room left: the magnitudes, when the satellite has them,
            // take a line of their own under it.
            if (facts.brightestMagnitude) {
                row += std::string(11, ' ') + "brightest " + OneDecimal(*facts.brightestMagnitude) +
                       " mag at " + ScaleClock(context_.scale, facts.brightestAt);
                if (facts.magnitude) row += ", " + OneDecimal(*facts.magnitude) + " at the highest";
                row += kEnd;
            }
        }
        return row;
    }

    void Put(std::string& out, const PassFacts& facts, const std::string& body) override {
        // The row begins with its date.
        if (body.compare(0, 10, day_) != 0) {
            day_ = body.substr(0, 10);
            Header(out, context_, day_);
        }
        anyFlag_ = anyFlag_ || facts.startsBefore || facts.endsAfter;
        anyUnknown_ = anyUnknown_ || facts.noAos || facts.noLos;
        anyDecay_ = anyDecay_ || facts.endsAtDecay;
        anyVisible_ = anyVisible_ || facts.visible;
        out += body;
    }

    void End(std::string& out) override {
        if (day_.empty())
            Header(out, context_, ScaleDate(context_.scale, UnixSeconds(context_.startUtc)));
        const bool anyNote = anyFlag_ || anyDecay_;
        if (anyNote) out += kEnd;
        if (anyFlag_) {
            out += "< up at the window's start  > up at its end  (AOS and LOS are the pass's own)";
            out += kEnd;
        }
        if (anyUnknown_) {
            out += "{ } no AOS, no LOS within " + std::to_string(std::lround(kWholePassReachDays)) +
                   " days of the window: the time is where the search stopped";
            out += kEnd;
        }
        if (anyDecay_) {
            out += "D the set decays during the pass: LOS is where its orbit model gives out";
            out += kEnd;
        }
        if (anyVisible_) {
            out += anyNote ? "" : kEnd;
            out += "* visible: sunlit, above " +
                   OneDecimal(context_.visibilityOptions.minElevationDeg) + " deg, the Sun below " +
                   OneDecimal(context_.visibilityOptions.twilightDeg) + " deg";
            out += kEnd;
        }
    }

private:
    const ExportContext& context_;
    std::string day_;
    bool anyFlag_ = false;
    bool anyUnknown_ = false;
    bool anyDecay_ = false;
    bool anyVisible_ = false;
};

}  // namespace

std::string MinutesSeconds(long long seconds) {
    std::string text = std::to_string(seconds / 60) + ':';
    AppendPadded(text, seconds % 60, 2);
    return text;
}

std::unique_ptr<PassWriter> MakeTableWriter(const ExportContext& context) {
    return std::make_unique<TablePassWriter>(context);
}

std::string WriteTable(const ExportContext& context, const SatelliteTable& table,
                       const std::vector<PrecisePass>& passes) {
    std::vector<PassFacts> facts;
    // table must be the one the passes were computed from, since DescribePass looks each set up by
    // its slot.
    for (const PrecisePass& pass : passes) facts.push_back(DescribePass(table, pass));
    TablePassWriter writer(context);
    return WriteAll(writer, facts);
}

}  // namespace tav
