#pragma once
// The visible part of a pass: the satellite above the horizon (or a minimum elevation), in
// sunlight, while the observer's sky is darker than the twilight threshold.
//
// The satellite counts as sunlit while the Sun's centre shows above the Earth's limb, that is
// until midway through the penumbra: it fades over the few seconds (up to a minute or so when it
// grazes the shadow) of the crossing, and this one moment lies at most half that from either
// end of the fading. The shadow's crossings reported are of the same edge.
//
// With the orbit's reach (sky/MarginBounds.h) the search proves stretches of the pass instead
// of stepping along them: it starts from the TCA, and a stretch between two samples keeps its
// light and its sky when the bounds on how fast (and how curved) the shadow margin and the
// Sun's elevation change leave no room for a change; elsewhere it halves the stretch. So a
// pass whose sky stays light throughout costs one sample at its TCA (no evaluation of the
// model where the pass's search hands its own in, KnownTca), and a second or third at its ends
// when the shadow lies within reach; the sky's changes are looked for only where the satellite
// may be lit. Each change is solved to a thousandth of a second; one that
// changes and changes back within half a second can go unseen. The TCA is the pass's highest
// point, so a visible part holding it peaks there.
//
// Without a reach, or with a minimum elevation, or where a sample shows the model leaving the
// reach, the search samples the pass at steps that shrink as any of the three conditions nears
// its limit and grow (up to a cap set by the pass's length) while all are far from it; each
// change between two samples is then solved to a hundredth of a second. A condition that
// changes and changes back within five seconds can go unseen.

#include <functional>
#include <optional>
#include <vector>

#include "sky/InertialVector.h"
#include "sky/MarginBounds.h"
#include "sky/Twilight.h"

namespace tav {

// What the caller's orbit model gives at one moment: positions in one inertial frame (as the
// satellite model's TEME), km, the observer's local up as a unit vector in that frame, and the
// satellite's topocentric elevation and azimuth, degrees.
struct PassGeometry {
    InertialVector satelliteKm, observerKm, observerUp;
    double elevationDeg = 0.0, azimuthDeg = 0.0;
};

// Times are UTC Julian dates (see julianDateAtDayNumberZero in Sun.h).
using PassGeometryAt = std::function<PassGeometry(double jdUtc)>;
// The same geometry from the satellite's position (the model's inertial frame, km) where the
// caller has it from the model already: the observer's part at jdUtc, no model evaluated.
using PassGeometryFrom =
    std::function<PassGeometry(double jdUtc, const InertialVector& satelliteKm)>;

struct VisibilityOptions {
    double twilightDeg = nauticalTwilightDeg;  // dark while the Sun is lower than this
    double minElevationDeg = 0.0;              // visible only above this
};

struct ShadowCrossing {
    double jdUtc = 0.0;
    bool entering = false;  // into the shadow; false: out of it
};

struct PassVisibility {
    bool visible = false;  // the pass has a visible part; the next five fields are its
    double startJd = 0.0;  // longest part's, and zero when there is none
    double endJd = 0.0;
    double maxElevationDeg = 0.0;  // the highest elevation within the part, and where
    double maxAzimuthDeg = 0.0;
    double maxJd = 0.0;
    // The model at maxJd and the Sun there, where the search worked them out.
    std::optional<PassGeometry> maxGeometry;
    std::optional<InertialVector> maxSunKm;
    bool visibleTwice = false;  // more than one visible part (the longest is the one above)
    int parts = 0;
    double sunElevationAtTcaDeg = 0.0;
    std::vector<ShadowCrossing> shadowCrossings;  // within the pass, in time order
    long evaluations = 0;                         // of the model `at`, for the run's counts
};

// What the pass's search knows of its TCA already.
struct KnownTca {
    // The model at tcaJd: the TCA's sample takes it in place of evaluating the model.
    std::optional<PassGeometry> geometry;
    // The elevation provably rises to the TCA and falls after it (one peak): a visible part
    // beside the TCA peaks at its end nearer it, and is not sampled for another peak.
    bool onePeak = false;
};

// The visibility of the pass [aosJd, losJd] with its TCA tcaJd, from the model `at`, whose
// orbit stays within `reach` when one is given.
PassVisibility FindPassVisibility(double aosJd, double tcaJd, double losJd,
                                  const PassGeometryAt& at, const VisibilityOptions& options = {},
                                  const OrbitReach* reach = nullptr, const KnownTca& known = {});

}  // namespace tav
