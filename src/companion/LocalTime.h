#pragma once
// The local time the companion programs print and show: the zone of --tz,
// else what ZEVIRI.SQF says (its offset in local time mode, UTC in UTC mode),
// else, with no ZEVIRI.SQF to ask, the system's zone.

#include <optional>
#include <string>

#include "core/Settings.h"
#include "core/TimeScale.h"

namespace tav {

// ZEVIRI.SQF's local time: UTC plus its offset in local mode, else UTC.
TimeScale SettingsTimeScale(const Settings& settings);

// --tz (a zone known to exist) over the settings (null: no ZEVIRI.SQF) over
// the system's zone; UTC when the system names no zone it knows.
TimeScale LocalTimeScale(const std::optional<std::string>& timeZone, const Settings* settings);

}  // namespace tav
