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
// "DD-MM-YYYY hh:mm:ss" with the dialog's ranges.
std::optional<CivilTime> ParseStartText(const std::string& text);
// The option values tav-track reads the same way: a plain decimal number in
// [low, high] (the digits, one point, a sign); LON/LAT; a Maidenhead locator.
std::optional<double> ParseDecimal(const std::string& text, double low, double high);
std::optional<Qth> ParseQth(const std::string& text);
std::optional<Qth> ParseLocator(const std::string& text);
// --model's word: "sgp4" or "tav"; none for another word.
const OrbitModelKind* ParseModelName(const std::string& text);

}  // namespace tav
