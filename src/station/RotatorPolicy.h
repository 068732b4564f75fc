#pragma once
// When and where the rotator is turned during a pass: a pure policy over the
// satellite's position, so it can be tested without a rotator. Times are UTC
// DayNumbers of the tracking clock; angles are degrees.

#include <optional>
#include <string>
#include <vector>

#include "model/PassTypes.h"

namespace tav {

struct AzEl {
    double azimuth = 0.0, elevation = 0.0;
};

// How far the rotator turns: azimuth 0 to azMax (450 gives a 90 degree
// overlap past north); flip: the elevation axis goes to 180, so the antenna
// can look back over the zenith.
struct RotatorLimits {
    double azMax = 360.0;
    bool flip = false;
};

struct DeviceRange;

// The limits of these that a rotator of that range can follow: --flip needs
// its elevation to reach 180, --az-max its azimuth to reach that far (never
// less than 360 is asked). why: the words for what was given up, "" when
// everything stands.
RotatorLimits LimitsWithin(const RotatorLimits& wanted, const DeviceRange& range, std::string& why);

// How one pass is laid on the rotator's axes.
enum class CrossingMode {
    None,     // the pass stays on one side of north
    Overlap,  // crosses north inside the azimuth overlap
    Flip,     // crosses north followed over the zenith side
    Unwind,   // crosses north and the rotator must turn back 360 degrees there
};

struct RotatorPlan {
    CrossingMode mode = CrossingMode::None;
    bool flipped = false;
    double azLow = 0.0, azHigh = 360.0;  // the rotator azimuths the pass uses
    double azLimit = 360.0;              // the largest azimuth the plan may command
};

// The plan for a pass given its sky track (azimuth, elevation) in time order.
RotatorPlan PlanPass(const std::vector<AzEl>& track, const RotatorLimits& limits);
// A sky direction in the plan's rotator coordinates (elevation below the
// horizon is taken as 0).
AzEl ToRotator(double azimuth, double elevation, const RotatorPlan& plan);
// The text the screen shows before AOS: "will unwind at the crossing", or "".
std::string CrossingNotice(const RotatorPlan& plan);

struct RotatorSettings {
    double minElevation = 0.0;  // sends only while the satellite is above this
    double step = 1.0;          // least change on either axis worth a command
    double rate = 1.0;          // commands per second at most
    std::optional<AzEl> park;   // where to go after LOS; none: stay
    RotatorLimits limits;
};

// The pass now up, or the next one to rise, with its plan.
struct PassWindow {
    double aos = 0.0, los = 0.0;
    double aosAzimuth = 0.0;
    RotatorPlan plan;
    double aosElevation = 0.0;  // where it rises: 0, or a horizon mask's height there
};

// The window of a pass, planned from its track (TrackPass; a step of 10 s
// is fine enough) for these limits.
PassWindow PlanWindow(const PrecisePass& pass, const std::vector<TrackPoint>& track,
                      const RotatorLimits& limits);

class RotatorPolicy {
public:
    explicit RotatorPolicy(RotatorSettings settings) : settings(settings) {}

    // The position to command now, or none. One minute before AOS the rotator
    // goes to the AOS azimuth at the AOS elevation; during the pass it follows the
    // satellite; after LOS it parks or stays.
    std::optional<AzEl> Step(double now, double azimuth, double elevation, const PassWindow& pass);
    // Control switched off and on again: the next position is sent afresh.
    void Forget();

private:
    std::optional<AzEl> Wanted(double now, double azimuth, double elevation,
                               const PassWindow& pass);

    RotatorSettings settings;
    std::optional<AzEl> last;
    double lastTime = 0.0;
    bool tracking = false;
    bool afterLos = false;
    double trackedLos = 0.0;
};

}  // namespace tav
