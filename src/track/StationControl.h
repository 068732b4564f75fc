#pragma once
// The rotator and the radio behind tav-track's screen: each tick the followed
// satellite goes through the policies, and what they want goes to the links,
// which talk to the devices on their own threads. With neither device the
// status lines say so.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TimeScale.h"
#include "events/HorizonMask.h"
#include "station/CommandLog.h"
#include "station/RadioLink.h"
#include "station/RadioPolicy.h"
#include "station/RotatorLink.h"
#include "station/RotatorPolicy.h"
#include "track/StationLink.h"
#include "track/StatusText.h"
#include "track/TrackClock.h"
#include "track/TrackModel.h"
#include "track/TrackStationOptions.h"

namespace tav {

struct StationSetup {
    StationOptions options;
    int rateHz = 1;
    std::optional<double> downlinkMHz, uplinkMHz;  // nominal, at the satellite
    bool inverting = false;
    const TrackModel* model = nullptr;   // plans each pass's crossing of north
    TrackClock clock;                    // the log's times
    CommandLog* log = nullptr;           // may be null
    TimeScale local = TimeScale::Utc();  // the screen's clock, for the AOS awaited
    // The model's passes are already the windows above it; the rotator waits at its height.
    HorizonMask mask;
};

// With a rotator that answers now, why --flip or --az-max asks for more than
// it reports it can turn ("" when it can, or when it does not answer: then
// the range is checked once it does, and the option falls back).
std::string RefusedRotatorLimits(const StationOptions& options);

class StationControl : public StationLink {
public:
    explicit StationControl(const StationSetup& setup);

    void Follow(const StationTarget& target) override;
    std::vector<std::string> StatusLines() const override;
    std::vector<bool> FaultLines() const override;
    void ToggleRotator() override;
    void ToggleRadio() override;
    void Park() override;
    void ToggleRotatorTracking() override;
    void ToggleRadioTracking() override;
    void Nudge(double azimuth, double elevation) override;
    void Reconnect() override;
    double TakeKnobHz() override;

private:
    void FollowRotator(const StationTarget& target, bool hasPass, DayNumber day);
    void FollowRadio(const StationTarget& target, DayNumber day);
    // Once the rotator reports its range: the limits it cannot follow fall
    // back, said on the screen and in the log, before any pass is planned on them.
    void CheckLimits(DayNumber day);
    void ReadKnob();
    std::string RotatorLine() const;
    std::string RadioLine() const;
    // "waiting for AOS 22:31:05" while the followed satellite is not up and
    // the device has had nothing for it yet; "" otherwise.
    std::string Waiting(const std::string& commandedFor) const;

    const TrackModel* model;
    CommandLog* log;
    RotatorSettings rotatorSettings;
    std::optional<AzEl> parkAt;
    std::unique_ptr<RotatorLink> rotator;
    std::unique_ptr<RadioLink> radio;
    RotatorPolicy rotatorPolicy;
    RadioPolicy radioPolicy;
    bool rotatorOn = false, radioOn = false;        // engaged
    bool rotatorTracks = true, radioTracks = true;  // following the pass
    std::optional<AzEl> manual;                     // where Nudge points
    double knobHz = 0.0;                            // turned on the radio, not yet taken
    long knobSeen = 0;                              // the command the radio holds, as last seen
    long long knobBase = 0;            // where that left the radio, Hz, with any turn taken
    std::string modeNote;              // a mode the radio has no name for
    std::optional<PassWindow> window;  // the followed pass, planned on the rotator's axes
    std::string notice;                // the crossing notice, shown before AOS
    std::string rotatorSaid, radioSaid;
    bool limitsChecked = false;
    std::string limitsSaid;  // the fallback in short, shown while the program runs
    TimeScale local;
    HorizonMask mask;                  // where the rotator waits for the rise
    StationTarget followed;            // the latest target
    std::string rotatorFor, radioFor;  // the satellite each device was last set for
};

}  // namespace tav
