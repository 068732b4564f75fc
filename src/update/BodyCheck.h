#pragma once
// Whether a downloaded body is an element file TAV can use, judged by the
// element parser the interactive program loads files with.

#include <string>
#include <string_view>

namespace tav {

struct BodyCheck {
    bool accepted = false;
    std::string problem;       // why it was refused; empty when accepted
    int setsRead = 0;          // every set the file holds
    int predictable = 0;       // sets tav-list can predict with one model or the other
    int badChecksums = 0;      // two-line sets whose checksum fails
    std::string checksumNote;  // "3 sets fail the two-line checksum (A, B, C)", or ""
    // UTC DayNumbers of the oldest and newest predictable epoch.
    double oldestEpoch = 0.0;
    double newestEpoch = 0.0;
};

// Accepted when the readers find at least one predictable set and the body does
// not end inside a record; refused for an empty body, binary data, an HTML page,
// a body cut off part-way, one without usable sets or one in which most sets
// fail the two-line checksum. Callable on any bytes.
BodyCheck CheckElementBody(std::string_view body);

}  // namespace tav
