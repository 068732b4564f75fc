#include "export/IcsWriter.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/Maidenhead.h"
#include "platform/VisibleText.h"

namespace tav {

namespace {

// 20180120T231405Z from the ISO form 2018-01-20T23:14:05Z.
std::string IcsUtc(long long unixSeconds) {
    std::string iso = IsoUtc(unixSeconds);
    std::string basic;
    for (char c : iso) {
        if (c != '-' && c != ':') basic += c;
    }
    return basic;
}

std::string Observer(const Qth& qth) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f E / %.1f N", static_cast<double>(qth.longitude),
                  static_cast<double>(qth.latitude));
    return std::string(text) + " (" + MaidenheadLocator(qth) + ")";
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
    out.reserve(line.size() + line.size() / 24 + 2);
    // 75 octets on the first line, the blank and 74 on each continuation.
    std::size_t from = 0, room = 75;
    while (line.size() - from > room) {
        // The whole UTF-8 character goes on one line.
        std::size_t cut = from + room;
        while (cut > from && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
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
    const std::string minute = IcsUtc(pass.aos - ((pass.aos % 60) + 60) % 60).substr(0, 13);
    return who + "-" + minute + "Z@tav-list";
}

namespace {

class IcsPassWriter : public PassWriter {
public:
    IcsPassWriter(const ExportContext& context, long long stampUnixSeconds)
        : context_(context),
          stamp_("DTSTAMP:" + IcsUtc(stampUnixSeconds)),
          observer_(Observer(context.qth)) {}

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
        description += "Azimuth AOS " + OneDecimal(pass.aosAzimuth) + "°, TCA " +
                       OneDecimal(pass.tcaAzimuth) + "°, LOS " + OneDecimal(pass.losAzimuth) +
                       "°\nObserver " + observer_;
        if (const std::string model = ModelNote(context_); !model.empty()) {
            description += "\nModel " + model;
        }
        if (pass.startsBefore) description += "\nAlready up at the start of the listing";
        if (pass.endsAfter) description += "\nStill up at the end of the listing";
        if (pass.visible) {
            description += "\nVisible " + IsoUtc(pass.visibleStart) + " to " +
                           IsoUtc(pass.visibleEnd) + ", max elevation " +
                           OneDecimal(pass.visibleMaxElevation) + "°";
        }
        if (pass.visibilityKnown) description += "\nSun " + OneDecimal(pass.sunElevation) + "°";
        const long elevation = std::lround(pass.maxElevation);
        Line(out, "BEGIN:VEVENT");
        Line(out, "UID:" + IcsEscape(IcsUid(pass)));
        Line(out, stamp_);
        Line(out, "DTSTART:" + IcsUtc(pass.aos));
        Line(out, "DTEND:" + IcsUtc(pass.los));
        Line(out, "SUMMARY:" + IcsEscape(pass.name + " max " + std::to_string(elevation) + "°" +
                                         (pass.visible ? " visible" : "")));
        Line(out, "DESCRIPTION:" + IcsEscape(description));
        Line(out, "TRANSP:TRANSPARENT");
        Line(out, "END:VEVENT");
        return out;
    }

    void Put(std::string& out, const PassFacts&, const std::string& body) override { out += body; }

    void End(std::string& out) override { Line(out, "END:VCALENDAR"); }

private:
    // Most lines are short: they go out whole, only long ones are folded.
    static void Line(std::string& out, const std::string& text) {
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
};

}  // namespace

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
