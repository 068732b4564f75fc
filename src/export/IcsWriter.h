#pragma once
// tav-list --format ics: an iCalendar file (RFC 5545) with one event per
// pass, so that a calendar shows the passes and updates them on a later import.

#include <string>
#include <vector>

#include "export/ExportContext.h"
#include "export/PassReport.h"
#include "export/PassWriter.h"

namespace tav {

// 20180120T231405Z: a DATE-TIME in UTC.
std::string IcsUtc(long long unixSeconds);
// TEXT value escaping: backslash, semicolon, comma and line breaks.
std::string IcsEscape(const std::string& text);
// A content line cut into lines of at most 75 octets (never inside a UTF-8
// character), each ended by CR LF, continuations starting with a blank.
std::string IcsFold(const std::string& line);
// The same for the same pass in a later run, whatever window cuts it and with
// newer elements: catalogue number (else name) and the TCA to the nearest
// kUidGridSeconds.
inline constexpr long long kUidGridSeconds = 30 * 60;
std::string IcsUid(const PassFacts& pass);

// stampUnixSeconds: when the file is made (DTSTAMP).
std::unique_ptr<PassWriter> MakeIcsWriter(const ExportContext& context, long long stampUnixSeconds);
std::string WriteIcs(const ExportContext& context, const std::vector<PassFacts>& passes,
                     long long stampUnixSeconds);

}  // namespace tav
