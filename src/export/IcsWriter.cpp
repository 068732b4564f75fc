#include "export/IcsWriter.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "core/Maidenhead.h"
#include "platform/NumberText.h"
#include "platform/VisibleText.h"

namespace tav {

// 20180120T231405Z from the ISO form 2018-01-20T23:14:05Z.
std::string IcsUtc(long long unixSeconds) {
    std::string iso = IsoUtc(unixSeconds);
    std::string basic;
    // The T and the Z stay, so the 20 characters of the ISO form shrink to 16.
    for (char c : iso) {
        if (c != '-' && c != ':') basic += c;
    }
    return basic;
}

namespace {

std::string Observer(const Qth& qth, const std::string& locator) {
    return FixedText(qth.longitude, 1) + " E / " + FixedText(qth.latitude, 1) + " N (" + locator +
           ")";
}

}  // namespace

std::string IcsEscape(const std::string& raw) {
    // A line end the text holds is its own; every other control is shown.
    const std::string text = VisibleText(raw, TextBytes::Utf8, "\n");
    std::string out;
    out.reserve(text.size() + 16);
    // The text between the characters that change is copied as a run.
    std::size_t from = 0;
    for (std::size_t at; (at = text.find_first_of("\\;,\n\r", from)) != std::string::npos;
         from = at + 1) {
        out.append(text, from, at - from);
        const char c = text[at];
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += '\\';
            out += c;
        }
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string IcsFold(const std::string& line) {
    std::string out;
    // Each fold adds three bytes for about 74 of text, roughly one in 24, and the last line end
    // adds two.
    out.reserve(line.size() + line.size() / 24 + 2);
    // 75 octets on the first line, the blank and 74 on each continuation.
    std::size_t from = 0, room = 75;
    // The loop runs only while more than room bytes remain, so line[cut] below is inside the
    // string. A line of 100 ASCII letters gives 75, then a blank and 25; one of exactly 75 is not
    // cut.
    while (line.size() - from > room) {
        // The whole UTF-8 character goes on one line.
        std::size_t cut = from + room;
        while (cut > from && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        // Without this the cut would make no progress and the loop would not end.
        if (cut == from) cut = from + room;  // no character starts there: not UTF-8 at all
        out.append(line, from, cut - from);
        out += "\r\n ";
        from = cut;
        room = 74;
    }
    out.append(line, from, std::string::npos);
    out += "\r\n";
    return out;
}

std::string IcsUid(const PassFacts& pass) {
    std::string who;
    if (!pass.catalog.empty()) {
        who = "cat" + pass.catalog;
    } else {
        // Letters and digits as they are, every other byte as _XX: two names never meet.
        who = "name-";
        for (unsigned char c : pass.name) {
            if (std::isalnum(c)) {
                who += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "_%02X", c);
                who += hex;
            }
        }
    }
    // A run of several stations gives each station's pass of a satellite a UID of its own.
    if (!pass.station.empty()) who += "-at-" + pass.station;
    // The TCA to the nearest half hour: a window that cuts the pass no longer moves it, and newer
    // elements move it by seconds, which crosses a half hour's edge rarely, where the AOS minute
    // changed often. Two passes of one satellite are at least an orbit (88 minutes and more)
    // apart, so they never share a half hour; a pass split by a dip below the horizon is told
    // apart by the writer.
    constexpr long long kGrid = kUidGridSeconds;
    const long long shifted = pass.tca + kGrid / 2;
    const long long cell = shifted - ((shifted % kGrid) + kGrid) % kGrid;
    return who + "-" + IcsUtc(cell).substr(0, 13) + "Z@tav-list";
}

namespace {

class IcsPassWriter : public PassWriter {
public:
    IcsPassWriter(const ExportContext& context, long long stampUnixSeconds)
        : context_(context),
          stamp_("DTSTAMP:" + IcsUtc(stampUnixSeconds)),
          observer_(Observer(PrintedQth(context), LocatorOf(context))) {
        for (const RunStation& station : context.stations) {
            stationObservers_[station.name] =
                station.name + ": " + Observer(station.qth, LocatorOf(station));
        }
    }

    void Begin(std::string& out) override {
        Line(out, "BEGIN:VCALENDAR");
        Line(out, "VERSION:2.0");
        Line(out, std::string("PRODID:-//TAV//tav-list ") + TAV_VERSION + "//EN");
        Line(out, "CALSCALE:GREGORIAN");
        Line(out, "METHOD:PUBLISH");
    }

    std::string Body(const PassFacts& pass) const override {
        std::string out;
        std::string description =
            "TCA " + IsoUtc(pass.tca) + ", max elevation " + OneDecimal(pass.maxElevation) + "°\n";
        if (context_.localColumns) {
            description += "Local: AOS " + context_.scale.IsoLocal(pass.aos) + ", TCA " +
                           context_.scale.IsoLocal(pass.tca) + ", LOS " +
                           context_.scale.IsoLocal(pass.los) + "\n";
        }
        description += "Azimuth AOS " + OneDecimal(PrintedAzimuth(pass.aosAzimuth, 1)) + "°, TCA " +
                       OneDecimal(PrintedAzimuth(pass.tcaAzimuth, 1)) + "°, LOS " +
                       OneDecimal(PrintedAzimuth(pass.losAzimuth, 1)) + "°\nObserver " +
                       ObserverOf(pass);
        if (const std::string model = ModelNote(context_); !model.empty()) {
            description += "\nModel " + model;
        }
        if (pass.startsBefore) description += "\nAlready up at the start of the listing";
        if (pass.endsAfter) description += "\nStill up at the end of the listing";
        if (pass.noAos) description += "\nNo AOS found: the start is where the search stopped";
        if (pass.noLos) description += "\nNo LOS found: the end is where the search stopped";
        if (pass.endsAtDecay) description += "\nThe set decays during the pass: LOS is then";
        if (pass.visible) {
            description += "\nVisible " + IsoUtc(pass.visibleStart) + " to " +
                           IsoUtc(pass.visibleEnd) + ", max elevation " +
                           OneDecimal(pass.visibleMaxElevation) + "°";
        }
        if (pass.brightestMagnitude) {
            description += "\nBrightest magnitude " + OneDecimal(*pass.brightestMagnitude) +
                           " at " + IsoUtc(pass.brightestAt);
        }
        if (pass.magnitude) {
            description += "\nMagnitude " + OneDecimal(*pass.magnitude) + " at the highest point";
        }
        if (pass.visibilityKnown) description += "\nSun " + OneDecimal(pass.sunElevation) + "°";
        const long elevation = std::lround(pass.maxElevation);
        Line(out, "BEGIN:VEVENT");
        Line(out, "UID:" + IcsEscape(IcsUid(pass)));
        Line(out, stamp_);
        Line(out, "DTSTART:" + IcsUtc(pass.aos));
        Line(out, "DTEND:" + IcsUtc(pass.los));
        const std::string from = pass.station.empty() ? "" : " from " + pass.station;
        Line(out, "SUMMARY:" + IcsEscape(pass.name + from + " max " + std::to_string(elevation) +
                                         "°" + (pass.visible ? " visible" : "") +
                                         (pass.brightestMagnitude
                                              ? " mag " + OneDecimal(*pass.brightestMagnitude)
                                              : "")));
        Line(out, "DESCRIPTION:" + IcsEscape(description));
        Line(out, "TRANSP:TRANSPARENT");
        if (context_.alarmMinutes) {
            // DTSTART is the AOS, so the trigger counts back from it.
            const std::string minutes = std::to_string(*context_.alarmMinutes);
            Line(out, "BEGIN:VALARM");
            Line(out, "ACTION:DISPLAY");
            Line(out, "DESCRIPTION:" + IcsEscape(pass.name + " AOS in " + minutes + " min"));
            Line(out, "TRIGGER:-PT" + minutes + "M");
            Line(out, "END:VALARM");
        }
        Line(out, "END:VEVENT");
        return out;
    }

    void Put(std::string& out, const PassFacts& pass, const std::string& body) override {
        // A satellite's passes come in time order, so a UID met again is its previous pass's:
        // the second gets a number.
        const std::string uid = IcsUid(pass);
        auto [last, fresh] = lastUid_.try_emplace(
            pass.station + (pass.catalog.empty() ? "/n" + pass.name : "/c" + pass.catalog));
        if (fresh || last->second.first != uid) {
            last->second = {uid, 1};
            out += body;
            return;
        }
        const std::string line = "UID:" + IcsEscape(uid);
        const std::string numbered = line.substr(0, line.size() - std::string("@tav-list").size()) +
                                     "-" + std::to_string(++last->second.second) + "@tav-list";
        std::string renamed = body;
        if (const std::size_t at = renamed.find(line + "\r\n"); at != std::string::npos) {
            renamed.replace(at, line.size(), numbered);
        }
        out += renamed;
    }

    void End(std::string& out) override { Line(out, "END:VCALENDAR"); }

private:
    // Most lines are short: they go out whole, only long ones are folded.
    static void Line(std::string& out, const std::string& text) {
        // The limit must match the first line's room in IcsFold, which doesn't count the CR LF;
        // both branches then agree on what fits.
        if (text.size() <= 75) {
            out += text;
            out += "\r\n";
        } else {
            out += IcsFold(text);
        }
    }

    const ExportContext& context_;
    const std::string stamp_;     // the same for every event of the run
    const std::string observer_;  // likewise
    // In a run of several stations: each station's name and place, by its name.
    std::unordered_map<std::string, std::string> stationObservers_;
    const std::string& ObserverOf(const PassFacts& pass) const {
        return pass.station.empty() ? observer_ : stationObservers_.at(pass.station);
    }
    // Each satellite's last UID and how often it came.
    std::unordered_map<std::string, std::pair<std::string, int>> lastUid_;
};

}  // namespace

// The returned writer still refers to context, so the caller has to keep that object alive as long
// as the writer is used.
std::unique_ptr<PassWriter> MakeIcsWriter(const ExportContext& context,
                                          long long stampUnixSeconds) {
    return std::make_unique<IcsPassWriter>(context, stampUnixSeconds);
}

std::string WriteIcs(const ExportContext& context, const std::vector<PassFacts>& passes,
                     long long stampUnixSeconds) {
    IcsPassWriter writer(context, stampUnixSeconds);
    return WriteAll(writer, passes);
}

}  // namespace tav
