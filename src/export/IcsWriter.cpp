#include "export/IcsWriter.h"

#include <cctype>
#include <cmath>
#include <cstdio>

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

std::string IcsEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string IcsFold(const std::string& line) {
    std::string out;
    std::size_t lineOctets = 0;
    for (std::size_t i = 0; i < line.size();) {
        // The whole UTF-8 character goes on one line.
        std::size_t length = 1;
        while (i + length < line.size() &&
               (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        if (lineOctets + length > 75) {
            out += "\r\n ";
            lineOctets = 1;
        }
        out.append(line, i, length);
        lineOctets += length;
        i += length;
    }
    return out + "\r\n";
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

std::string WriteIcs(const ExportContext& context, const std::vector<PassFacts>& passes,
                     long long stampUnixSeconds) {
    std::string out;
    auto line = [&out](const std::string& text) { out += IcsFold(text); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line(std::string("PRODID:-//TAV//tav-list ") + TAV_VERSION + "//EN");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    for (const PassFacts& pass : passes) {
        std::string description =
            "TCA " + IsoUtc(pass.tca) + ", max elevation " + OneDecimal(pass.maxElevation) + "°\n";
        if (context.localColumns) {
            description += "Local: AOS " + context.scale.IsoLocal(pass.aos) + ", TCA " +
                           context.scale.IsoLocal(pass.tca) + ", LOS " +
                           context.scale.IsoLocal(pass.los) + "\n";
        }
        description += "Azimuth AOS " + OneDecimal(pass.aosAzimuth) + "°, TCA " +
                       OneDecimal(pass.tcaAzimuth) + "°, LOS " + OneDecimal(pass.losAzimuth) +
                       "°\nObserver " + Observer(context.qth);
        if (const std::string model = ModelNote(context); !model.empty()) {
            description += "\nModel " + model;
        }
        if (pass.startsBefore) description += "\nAlready up at the start of the listing";
        if (pass.endsAfter) description += "\nStill up at the end of the listing";
        const long elevation = std::lround(pass.maxElevation);
        line("BEGIN:VEVENT");
        line("UID:" + IcsEscape(IcsUid(pass)));
        line("DTSTAMP:" + IcsUtc(stampUnixSeconds));
        line("DTSTART:" + IcsUtc(pass.aos));
        line("DTEND:" + IcsUtc(pass.los));
        line("SUMMARY:" + IcsEscape(pass.name + " max " + std::to_string(elevation) + "°"));
        line("DESCRIPTION:" + IcsEscape(description));
        line("TRANSP:TRANSPARENT");
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return out;
}

}  // namespace tav
