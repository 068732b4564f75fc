#pragma once
// The rotator and the radio behind tav-track's screen: each tick the followed
// satellite goes through the policies, and what they want goes to the links,
// which talk to the devices on their own threads. With neither device the
// status lines say so.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "station/CommandLog.h"
#include "station/RadioLink.h"
#include "station/RadioPolicy.h"
#include "station/RotatorLink.h"
#include "station/RotatorPolicy.h"
#include "track/StationLink.h"
#include "track/TrackClock.h"
#include "track/TrackModel.h"
#include "track/TrackStationOptions.h"

namespace tav {

struct StationSetup {
    StationOptions options;
    int rateHz = 1;
    std::optional<double> downlinkMHz, uplinkMHz;  // nominal, at the satellite
    bool inverting = false;
    const TrackModel* model = nullptr;  // plans each pass's crossing of north
    TrackClock clock;                   // the log's times
    CommandLog* log = nullptr;          // may be null
};

class StationControl : public StationLink {
public:
    explicit StationControl(const StationSetup& setup);

    void Follow(const StationTarget& target) override;
    std::vector<std::string> StatusLines() const override;
    std::vector<bool> FaultLines() const override;
    void ToggleRotator() override;
    void ToggleRadio() override;
    void Park() override;

private:
    void FollowRotator(const StationTarget& target, bool hasPass, double day);
    void FollowRadio(const StationTarget& target, double day);
    std::string RotatorLine() const;
    std::string RadioLine() const;

    const TrackModel* model;
    const CommandLog* log;
    RotatorSettings rotatorSettings;
    std::optional<AzEl> parkAt;
    std::unique_ptr<RotatorLink> rotator;
    std::unique_ptr<RadioLink> radio;
    RotatorPolicy rotatorPolicy;
    RadioPolicy radioPolicy;
    bool rotatorOn = false, radioOn = false;
    std::optional<PassWindow> window;  // the followed pass, planned on the rotator's axes
    std::string notice;                // the crossing notice, shown before AOS
    std::string rotatorSaid, radioSaid;
};

}  // namespace tav
