#pragma once
// Whether a downloaded body is a file TAV can use: an element file, judged by
// the element parser the interactive program loads files with, or one of the
// lists the companions read (transmitters, magnitudes).

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// What a target holds. A sources line names it with kind=WORD; elements when it does not.
enum class BodyKind { Elements, Transmitters, Magnitudes };

// "elements", "transmitters", "magnitudes".
const char* BodyKindWord(BodyKind kind);
// The kind a word names (any letter case), or nothing.
std::optional<BodyKind> BodyKindFromWord(std::string_view word);

struct BodyCheck {
    BodyKind kind = BodyKind::Elements;
    bool accepted = false;
    std::string problem;       // why it was refused; empty when accepted
    int setsRead = 0;          // every set the file holds
    int predictable = 0;       // sets tav-list can predict with one model or the other
    int badChecksums = 0;      // two-line sets whose checksum fails
    std::string checksumNote;  // "3 sets fail the two-line checksum (A, B, C)", or ""
    // UTC DayNumbers of the oldest and newest predictable epoch.
    double oldestEpoch = 0.0;
    double newestEpoch = 0.0;
    // The other kinds: the good entries (transmitters, magnitude lines), the
    // satellites they are for, and the entries that are not as they should be.
    int entries = 0;
    int satellites = 0;
    int badEntries = 0;
};

// The entries a check counts: the sets of an element file, else its entries.
int BodyEntries(const BodyCheck& check);

// Accepted when the readers find at least one predictable set and the body does
// not end inside a record; refused for an empty body, binary data, an HTML page,
// a body cut off part-way, one without usable sets or one in which most sets
// fail the two-line checksum. Callable on any bytes.
BodyCheck CheckElementBody(std::string_view body);

// A transmitter list: a JSON array of objects, each with a numeric
// norad_cat_id and frequencies (uplink_low ... downlink_high) in Hz or null.
// Refused when empty, binary, an HTML page, cut off, not such an array, or
// when most entries are not such objects.
BodyCheck CheckTransmitterBody(std::string_view body);

// A magnitudes file: lines "CATALOGUE-NUMBER STANDARD-MAGNITUDE ...", "#"
// comments and blank lines. Refused when empty, binary, an HTML page, cut
// inside its last line, without a good line or with most lines bad.
BodyCheck CheckMagnitudeBody(std::string_view body);

// The check for the kind.
BodyCheck CheckBody(BodyKind kind, std::string_view body);

}  // namespace tav
