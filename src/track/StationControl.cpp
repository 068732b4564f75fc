#include "track/StationControl.h"

#include <algorithm>
#include <cstdio>

#include "track/TrackState.h"

namespace tav {

namespace {

// The radio is tuned from this long before AOS, so that the first signal is heard.
constexpr double kTuneBeforeAos = 60.0 / 86400.0;

std::string Degrees(const AzEl& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f/%4.1f", p.azimuth, p.elevation);
    return text;
}

std::string Megahertz(const RadioFrequencies& f) {
    std::string text;
    char part[40];
    if (f.rxHz) {
        std::snprintf(part, sizeof part, "RX %.6f", static_cast<double>(*f.rxHz) / 1e6);
        text += part;
    }
    if (f.txHz) {
        std::snprintf(part, sizeof part, "%sTX %.6f", text.empty() ? "" : " ",
                      static_cast<double>(*f.txHz) / 1e6);
        text += part;
    }
    return text;
}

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

StationControl::StationControl(const StationSetup& setup)
    : model(setup.model),
      log(setup.log),
      rotatorSettings(RotatorSettingsOf(setup)),
      parkAt(setup.options.park),
      rotatorPolicy(rotatorSettings),
      radioPolicy(RadioSettingsOf(setup)) {
    // The links stamp the log with the tracking clock as it reads when a command goes out.
    const TrackClock clock = setup.clock;
    auto now = [clock] { return UtcDayNumber(clock.Now(RealUnixSeconds())); };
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
    const double day = UtcDayNumber(target.utc);
    const bool hasPass = target.valid && target.hasPass;
    if (rotator) FollowRotator(target, hasPass, day);
    if (radio && radioOn && hasPass) FollowRadio(target, day);
}

void StationControl::FollowRotator(const StationTarget& target, bool hasPass, double day) {
    if (hasPass) {
        const PrecisePass& pass = target.pass;
        if (!window || window->aos != pass.aos || window->los != pass.los) {
            // A satellite that never sets is not walked second by second.
            const double step = std::max(10.0, (pass.los - pass.aos) * 86400.0 / 300.0);
            window = PlanWindow(pass, model->Track(pass, step), rotatorSettings.limits);
        }
        notice = target.up ? "" : CrossingNotice(window->plan);
    } else {
        notice.clear();
    }
    // With no pass to come the last one's window stays: its LOS still parks the rotator.
    if (!rotatorOn || !window) return;
    if (const std::optional<AzEl> want =
            rotatorPolicy.Step(day, target.azimuth, target.elevation, *window))
        rotator->Point(*want);
}

void StationControl::FollowRadio(const StationTarget& target, double day) {
    if (!target.up && (day > target.pass.aos || target.pass.aos - day > kTuneBeforeAos)) return;
    if (const std::optional<RadioFrequencies> want = radioPolicy.Step(day, target.rangeRateKmS))
        radio->Tune(*want);
}

void StationControl::ToggleRotator() {
    if (!rotator) {
        rotatorSaid = "no rotator is configured";
        return;
    }
    rotatorOn = !rotatorOn;
    rotatorSaid.clear();
    if (rotatorOn) {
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
    if (radioOn) radioPolicy.Forget();
}

void StationControl::Park() {
    if (!rotator) {
        rotatorSaid = "no rotator to park";
        return;
    }
    // Parked, the rotator stays there until r takes up the pass again.
    rotatorOn = false;
    rotatorSaid = "parked, r resumes";
    if (parkAt) {
        rotator->Point(*parkAt);
    } else {
        rotator->Park();
    }
}

std::string StationControl::RotatorLine() const {
    if (!rotator) return "Rotator: none" + (rotatorSaid.empty() ? "" : "  (" + rotatorSaid + ")");
    const RotatorStatus status = rotator->Status();
    std::string line = std::string("Rotator ") + (rotatorOn ? "on " : "off");
    if (!notice.empty()) line += "  " + notice;
    // A fault and its retry fill the rest of the line: the values are stale then.
    if (status.state == LinkState::Fault) return line + "  " + status.line;
    line += "  set " + (status.commanded ? Degrees(*status.commanded) : std::string("-"));
    line += "  at " + (status.reported ? Degrees(*status.reported) : std::string("-"));
    if (!rotatorSaid.empty()) line += "  " + rotatorSaid;
    return line + "  " + status.line;
}

std::string StationControl::RadioLine() const {
    if (!radio) return "Radio:   none" + (radioSaid.empty() ? "" : "  (" + radioSaid + ")");
    const RadioStatus status = radio->Status();
    std::string line = std::string("Radio   ") + (radioOn ? "on " : "off");
    if (status.state == LinkState::Fault) return line + "  " + status.line;
    line += "  set " + (status.commanded ? Megahertz(*status.commanded) : std::string("-"));
    line += "  at " + (status.reported ? Megahertz(*status.reported) : std::string("-"));
    return line + "  " + status.line;
}

std::vector<std::string> StationControl::StatusLines() const {
    return {RotatorLine(), RadioLine()};
}

}  // namespace tav

namespace tav {

std::vector<bool> StationControl::FaultLines() const {
    return {rotator && rotator->Status().state == LinkState::Fault,
            radio && radio->Status().state == LinkState::Fault};
}

}  // namespace tav
