#pragma once
// The values of the companions' options, read as strictly as the dialogs read
// them: tav-list's and tav-track's numbers, dates and locations.

#include <optional>
#include <string>

#include "core/CivilCalendar.h"
#include "core/Qth.h"
#include "events/OrbitModels.h"

namespace tav {

// A whole number in [low, high] of at most four digits, with an optional
// sign; nothing else may follow.
std::optional<int> ParseInt(const std::string& text, int low, int high);
// A moment as the time options take it: "DD-MM-YYYY hh:mm:ss" with the
// dialog's ranges, in the program's own time; or ISO 8601 with its zone,
// "YYYY-MM-DDThh:mm:ssZ" or "...+hh:mm" / "...-hh:mm", an instant, given
// here in UTC. Either way years 1985 to 2099.
struct StartMoment {
    CivilTime time;
    bool utc = false;  // the ISO form: time is UTC, whatever the listing's time
};
std::optional<StartMoment> ParseStartText(const std::string& text);
// The option values tav-track reads the same way: a plain decimal number in
// [low, high] (the digits, one point, a sign); LON/LAT; a Maidenhead locator.
std::optional<double> ParseDecimal(const std::string& text, double low, double high);
std::optional<Qth> ParseQth(const std::string& text);
std::optional<Qth> ParseLocator(const std::string& text);
// The refusal of a value these readers did not take, naming what is wrong:
// for a number, "NAME is RANGE" or that it is not written in plain decimals
// (no exponent, no hex); for a locator, its length or the pair out of range.
std::string DecimalRefusal(const std::string& name, const std::string& text,
                           const std::string& range);
std::string LocatorRefusal(const std::string& name, const std::string& text);
// Which pair of a locator of 2, 4 or 6 characters is out of range ("the field is two letters
// A to R"); "" for another length or when every pair is in range.
std::string LocatorPairFault(const std::string& text);
// --model's word: "sgp4" or "tav"; none for another word.
const OrbitModelKind* ParseModelName(const std::string& text);

}  // namespace tav
