/*
 * Points a rotator and tunes a radio after the followed satellite. Follow is meant to be called
 * again and again with the current target: it hands the target to a policy for each device, and
 * only when the policy returns a value does a command go out over that device's link. The key
 * actions mostly change flags and stored values that the next Follow acts on, while stopping,
 * parking and reconnecting go to the links at once. What the devices answer comes back through the
 * links' Status, which feeds the limit check, the reading of the radio's knob and the screen
 * lines.
 */
#include "track/StationControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/TransmitterChoice.h"
#include "events/MaskedWindows.h"
#include "station/DeviceFactory.h"
#include "track/PassTimes.h"
#include "track/TrackState.h"

namespace tav {

namespace {

// The radio is tuned from this long before AOS, so that the first signal is heard.
constexpr double kTuneBeforeAosSeconds = 60.0;

RotatorSettings RotatorSettingsOf(const StationSetup& setup) {
    RotatorSettings s;
    s.minElevation = setup.options.rotatorMinElevation;
    s.step = setup.options.rotatorStep;
    s.rate = setup.rateHz;
    s.park = setup.options.park;
    s.limits = setup.options.limits;
    return s;
}

RadioSettings RadioSettingsOf(const StationSetup& setup) {
    RadioSettings s;
    s.downlinkMHz = setup.downlinkMHz;
    s.uplinkMHz = setup.uplinkMHz;
    s.inverting = setup.inverting;
    s.step = setup.options.radioStep;
    s.rate = setup.rateHz;
    return s;
}

}  // namespace

std::string RefusedRotatorLimits(const StationOptions& options) {
    // Plain limits, without flip and with azimuth up to 360, need no question to the device, so it
    // is not even opened.
    if (!options.rotator || (!options.limits.flip && options.limits.azMax <= 360.0)) return "";
    const std::unique_ptr<StationDevice> device = RotatorDevice(*options.rotator);
    // A device that does not open is no refusal: the empty answer lets the start go on, and
    // CheckLimits asks again once the link reports.
    if (!device->Open().Done()) return "";
    const std::optional<DeviceRange> range = device->Range();
    device->Close();
    std::string why;
    if (range) LimitsWithin(options.limits, *range, why);
    return why;
}

StationControl::StationControl(const StationSetup& setup)
    : model(setup.model),
      log(setup.log),
      rotatorSettings(RotatorSettingsOf(setup)),
      parkAt(setup.options.park),
      rotatorPolicy(rotatorSettings),
      radioPolicy(RadioSettingsOf(setup)),
      local(setup.local),
      mask(setup.mask) {
    // The links stamp the log with the tracking clock as it reads when a command goes out.
    const TrackClock clock = setup.clock;
    // Captures its own copy of the clock, since the links keep calling this after the
    // constructor's local is gone.
    auto now = [clock] { return DayNumberOf(clock.Now(RealNow())).days; };
    // A device that is not configured keeps a null link, which the methods below test before they
    // use it.
    if (setup.options.rotator) {
        rotator = std::make_unique<RotatorLink>(*setup.options.rotator, now, setup.log);
        rotatorOn = true;
    }
    if (setup.options.radio) {
        radio = std::make_unique<RadioLink>(*setup.options.radio, now, setup.log);
        radioOn = true;
    }
}

void StationControl::Follow(const StationTarget& target) {
    const DayNumber day = DayNumberOf(target.now);
    const bool hasPass = target.valid && target.hasPass;
    followed = target;
    // Called even with the rotator off or no pass to come: the limits, the window and the notice
    // are still kept up to date. The radio has nothing of the kind to keep, so it is skipped
    // outright.
    if (rotator) FollowRotator(target, hasPass, day);
    if (radio && radioOn && hasPass) FollowRadio(target, day);
}

// Compares the wanted limits with the range the connected rotator reports, once: later calls
// return at the first line. Until the link has a range or is connected, nothing is settled and the
// next Follow tries again. Needs a rotator.
void StationControl::CheckLimits(DayNumber day) {
    if (limitsChecked) return;
    const RotatorStatus status = rotator->Status();
    const std::optional<DeviceRange>& range = status.range;
    if (!range) {
        // A daemon that names no range answers all the same: nothing to check.
        if (status.state == LinkState::Connected) limitsChecked = true;
        return;
    }
    limitsChecked = true;
    std::string why;
    const RotatorLimits within = LimitsWithin(rotatorSettings.limits, *range, why);
    if (why.empty()) return;
    const RotatorLimits wanted = rotatorSettings.limits;
    // The settings, the policy and the window must change together, or the policy would step along
    // a plan made for limits the rotator does not have. FollowRotator calls this first, so a pass
    // at hand is planned anew in the same call.
    rotatorSettings.limits = within;
    rotatorPolicy = RotatorPolicy(rotatorSettings);
    window.reset();  // planned again on the limits that stand
    const bool noFlip = !within.flip && wanted.flip;
    char text[64];
    // With flip refused and the azimuth cut from 450 to 360 this reads "no --flip, --az-max 360
    // (rotator's range)".
    std::snprintf(text, sizeof text, "%s%s (rotator's range)", noFlip ? "no --flip" : "",
                  within.azMax < wanted.azMax ? (std::string(noFlip ? ", " : "") + "--az-max " +
                                                 std::to_string(static_cast<int>(within.azMax)))
                                                    .c_str()
                                              : "");
    limitsSaid = text;
    if (log) log->Note(day.days, "rotator", "warning: " + why + "; followed without");
}

void StationControl::ReadKnob() {
    // Only a reading taken after the radio took the last pair tells a hand on
    // the knob from a pair still on its way.
    const RadioStatus status = radio->Status();
    if (!status.reportedSinceCommand || !status.commanded || !status.reported ||
        !status.commanded->rxHz || !status.reported->rxHz)
        return;
    // After a new command the radio should read what it was sent, so that frequency is the base
    // and any difference is the knob's.
    if (status.commands != knobSeen) {
        knobSeen = status.commands;
        knobBase = *status.commanded->rxHz;
    }
    const long long moved = *status.reported->rxHz - knobBase;
    // A smaller difference may be the radio's own rounding to its step. It is left uncounted and
    // the base stays, so a slow turn adds up until it passes the threshold. With a 10 Hz step,
    // 145800000 sent and 145801000 read adds 1000 to knobHz; the base moves to 145801000, so the
    // same reading next time adds nothing.
    if (std::fabs(static_cast<double>(moved)) >= std::max(2.0, radioPolicy.Settings().step)) {
        knobHz += static_cast<double>(moved);
        knobBase = *status.reported->rxHz;
    }
}

// Hands over the knob's offset and clears it. FollowRadio adds only what has not been taken to
// target.tuneHz, so the caller must carry the taken part in tuneHz from then on, or the radio
// drops back by that much.
double StationControl::TakeKnobHz() {
    const double taken = knobHz;
    knobHz = 0.0;
    return taken;
}

void StationControl::FollowRotator(const StationTarget& target, bool hasPass, DayNumber day) {
    CheckLimits(day);
    // Behind a mask the pass is the window above it: the rotator waits where it will rise.
    if (hasPass) {
        const PrecisePass& pass = target.pass;
        // Compared exactly, so a pass whose times moved even slightly in a new search is planned
        // again; otherwise the track is not computed anew at each call.
        if (!window || DayNumber{window->aos} != AosOf(pass) ||
            DayNumber{window->los} != LosOf(pass)) {
            window =
                PlanWindow(pass, model->Track(pass, PlotStepSeconds(pass)), rotatorSettings.limits);
            // The elevation at which the satellite clears the mask in the direction of its AOS,
            // never below the horizon.
            window->aosElevation =
                MaskCuts(mask) ? std::max(0.0, mask.ElevationAt(pass.aosAzimuth)) : 0.0;
        }
        // The crossing notice is of use only before the pass, so it goes once the satellite is up.
        notice = target.up ? "" : CrossingNotice(window->plan);
    } else {
        notice.clear();
    }
    // With no pass to come the last one's window stays: its LOS still parks the rotator.
    if (!rotatorOn) return;
    if (!rotatorTracks) {
        // Each manual position is sent once and then dropped. One set while the rotator is off
        // waits here until it is on again.
        if (manual) rotator->Point(*manual), manual.reset();
        return;
    }
    if (!window) return;
    // Limits beyond the plain 0 to 360, 0 to 90 wait for the rotator's range:
    // no command is sent on them that it would refuse.
    const RotatorLimits& limits = rotatorSettings.limits;
    if (!limitsChecked && (limits.flip || limits.azMax > 360.0)) return;
    // An empty answer means no command is due. The satellite's name is noted only when one goes
    // out, so that Waiting can tell whose position the rotator holds.
    if (const std::optional<AzEl> want =
            rotatorPolicy.Step(day.days, target.azimuth, target.elevation, *window)) {
        rotator->Point(*want);
        rotatorFor = target.satellite;
    }
}

// Brings the policy's frequencies in line with the target, reads the knob, and tunes if the time
// and the policy call for it. The knob is read before the time check below, so turning it counts
// while the pass is still to come.
void StationControl::FollowRadio(const StationTarget& target, DayNumber day) {
    RadioSettings settings = radioPolicy.Settings();
    if (settings.downlinkMHz != target.nominalDownlinkMHz ||
        settings.uplinkMHz != target.nominalUplinkMHz || settings.inverting != target.inverting) {
        // Another satellite or transmitter: never the previous one's frequencies.
        settings.downlinkMHz = target.nominalDownlinkMHz;
        settings.uplinkMHz = target.nominalUplinkMHz;
        settings.inverting = target.inverting;
        radioPolicy.Retune(settings);
        knobHz = 0.0;
        knobSeen = -1;  // the next reading is taken against the new pair
    } else {
        ReadKnob();
    }
    // While tracking, a satellite that is down is tuned for only in the last minute before its
    // AOS: 90 seconds ahead returns, 45 seconds ahead goes on. A pass whose AOS is behind the
    // clock but which is not up is left alone as well. Without tracking the radio is tuned at any
    // time.
    const DayNumber aos = AosOf(target.pass);
    if (radioTracks && !target.up &&
        (day > aos || SecondsBetween(day, aos) > kTuneBeforeAosSeconds))
        return;
    RadioSetup setup;
    const RadioMode mode = RadioModeFor(target.mode);
    setup.mode = RadioModeName(mode);
    // The transmit mode is set only when there is an uplink to use it on.
    if (target.nominalUplinkMHz && !target.uplinkMode.empty())
        setup.txMode = RadioModeName(RadioModeFor(target.uplinkMode));
    modeNote = mode == RadioMode::None && !target.mode.empty()
                   ? "mode " + target.mode + " unknown: frequency only"
                   : "";
    // Off a tone once a transmitter that wants none follows one that did.
    setup.toneHz = target.toneHz ? *target.toneHz : 0.0;
    // Not tracking, the radio stays on the nominal frequencies.
    const double rate = radioTracks ? target.rangeRateKmS : 0.0;
    // The knob's offset goes in with the tuning, so the next command keeps the place the user
    // turned to instead of pulling the radio back.
    if (const std::optional<RadioFrequencies> want =
            radioPolicy.Step(day.days, rate, target.tuneHz + knobHz)) {
        radio->Tune(*want, setup);
        radioFor = target.satellite;
    }
}

void StationControl::ToggleRotator() {
    if (!rotator) {
        rotatorSaid = "no rotator is configured";
        return;
    }
    rotatorOn = !rotatorOn;
    rotatorSaid.clear();
    if (rotatorOn) {
        // The policy drops what it held from before the pause, as the rotator may have been moved
        // or parked since.
        rotatorPolicy.Forget();
    } else {
        // Control given back: the rotator stops where it is.
        rotator->Stop();
    }
}

void StationControl::ToggleRadio() {
    if (!radio) {
        radioSaid = "no radio is configured";
        return;
    }
    radioOn = !radioOn;
    // Switching off sends nothing: the radio stays on its last frequencies, and Follow passes it
    // by until it is on again.
    if (radioOn) radioPolicy.Forget();
}

void StationControl::ToggleRotatorTracking() {
    if (!rotator) {
        rotatorSaid = "no rotator is configured";
        return;
    }
    // Going to manual sends no stop, so a movement already commanded runs on until the first nudge
    // replaces it.
    rotatorTracks = !rotatorTracks;
    rotatorSaid = rotatorTracks ? "" : "manual: h/l azimuth, j/k elevation";
    if (rotatorTracks) rotatorPolicy.Forget();
}

void StationControl::ToggleRadioTracking() {
    if (!radio) {
        radioSaid = "no radio is configured";
        return;
    }
    radioTracks = !radioTracks;
    // Forgotten both ways, because the same target now asks for other frequencies, with Doppler or
    // without.
    radioPolicy.Forget();
}

// Moves the manual position by the given degrees. Nothing is sent here: the next Follow sends it,
// if the rotator is on.
void StationControl::Nudge(double azimuth, double elevation) {
    if (!rotator) return;
    if (rotatorTracks) {
        rotatorSaid = "R first: manual pointing is off while tracking";
        return;
    }
    // From where the rotator was last sent, else where it says it is.
    const RotatorStatus status = rotator->Status();
    // A position not yet sent comes first, so several key presses between two calls of Follow add
    // up.
    AzEl from = manual             ? *manual
                : status.commanded ? *status.commanded
                : status.reported  ? *status.reported
                                   : AzEl{0.0, 0.0};
    const double elMax = rotatorSettings.limits.flip ? 180.0 : 90.0;
    // Stops at the ends and does not wrap: 358 plus 5 with a limit of 360 gives 360, not 3, so a
    // nudge never starts a full turn back.
    from.azimuth = std::clamp(from.azimuth + azimuth, 0.0, rotatorSettings.limits.azMax);
    from.elevation = std::clamp(from.elevation + elevation, 0.0, elMax);
    manual = from;
}

void StationControl::Reconnect() {
    if (rotator) rotator->Reconnect();
    if (radio) radio->Reconnect();
}

// Works with the rotator switched off too. Switching it off first keeps the next Follow from
// steering it out of the park position.
void StationControl::Park() {
    if (!rotator) {
        rotatorSaid = "no rotator to park";
        return;
    }
    // Parked, the rotator stays there until r takes up the pass again.
    rotatorOn = false;
    rotatorSaid = "parked, r resumes";
    // Forgetting the name makes the line say it waits for AOS again after resuming, until a new
    // command goes out.
    rotatorFor.clear();
    // The user's own park position wins over the device's park command.
    if (parkAt) {
        rotator->Point(*parkAt);
    } else {
        rotator->Park();
    }
}

// Gives the text shown in place of the set values, or an empty string when they do belong to the
// followed satellite: it is up, or a command for it has already gone out. Also empty without a
// pass to wait for.
std::string StationControl::Waiting(const std::string& commandedFor) const {
    if (!followed.valid || !followed.hasPass || followed.up) return "";
    if (!commandedFor.empty() && commandedFor == followed.satellite) return "";
    return "waiting for AOS " + ScaleClock(local, UnixSecondOf(followed.aos));
}

std::string StationControl::RotatorLine() const {
    if (!rotator) return "Rotator: none" + (rotatorSaid.empty() ? "" : "  (" + rotatorSaid + ")");
    const RotatorStatus status = rotator->Status();
    std::string head =
        std::string("Rotator ") + (rotatorOn ? "on " : "off") + (rotatorTracks ? "" : " manual");
    if (!notice.empty()) head += "  " + notice;
    if (!limitsSaid.empty()) head += "  " + limitsSaid;
    // A fault and its retry fill the rest of the line: the values are stale then.
    if (status.state == LinkState::Fault) return head + "  " + status.line;
    // The values of another satellite are no answer while this one is not up yet.
    const std::string waiting = rotatorOn ? Waiting(rotatorFor) : "";
    const std::string set =
        waiting.empty()
            ? "  set " + (status.commanded ? AzElText(*status.commanded) : std::string("-"))
            : "  " + waiting;
    const std::string at =
        "  at " + (status.reported ? AzElText(*status.reported) : std::string("-"));
    const std::string said = rotatorSaid.empty() ? "" : "  " + rotatorSaid;
    const std::string state = ShortState(status.state, status.line);
    // The ways run from the fullest to the shortest: the link's whole line, then its short state,
    // then tighter spacing, and last without the reported position.
    return FittedLine(
        {head + set + at + said + "  " + status.line, head + set + at + said + "  " + state,
         TightLine(head + set + at + said + " " + state), head + set + said + "  " + state});
}

std::string StationControl::RadioLine() const {
    if (!radio) return "Radio:   none" + (radioSaid.empty() ? "" : "  (" + radioSaid + ")");
    const RadioStatus status = radio->Status();
    std::string head =
        std::string("Radio   ") + (radioOn ? "on " : "off") + (radioTracks ? "" : " fixed");
    if (!modeNote.empty()) head += "  " + modeNote;
    if (status.state == LinkState::Fault) return head + "  " + status.line;
    const std::string waiting = radioOn ? Waiting(radioFor) : "";
    const std::string set =
        waiting.empty()
            ? "  set " + (status.commanded ? MegahertzText(*status.commanded) : std::string("-"))
            : "  " + waiting;
    const std::string at =
        "  at " + (status.reported ? MegahertzText(*status.reported) : std::string("-"));
    const std::string state = ShortState(status.state, status.line);
    std::vector<std::string> ways = {head + set + at + "  " + status.line,
                                     head + set + at + "  " + state};
    // Offsets need both a commanded and a reported pair, and mean nothing while the line shows a
    // wait instead of the set values.
    if (waiting.empty() && status.commanded && status.reported)
        ways.push_back(head + set + "  at " + OffsetsText(*status.commanded, *status.reported) +
                       "  " + state);
    ways.push_back(head + set + "  " + state);
    return FittedLine(ways);
}

std::vector<std::string> StationControl::StatusLines() const {
    return {RotatorLine(), RadioLine()};
}

// In the order of StatusLines, so that an index means the same device in both. A device that is
// not configured has no fault.
std::vector<bool> StationControl::FaultLines() const {
    return {rotator && rotator->Status().state == LinkState::Fault,
            radio && radio->Status().state == LinkState::Fault};
}

}  // namespace tav
