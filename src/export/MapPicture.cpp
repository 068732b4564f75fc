/*
 * Turns a run's passes into the scene the world map is drawn from. MapPassOf samples one pass
 * through its model into ground points, each with its own flags, and adds the footprint at TCA;
 * MapOf joins such results with the station and the Sun's position and hands them to WorldMap.
 * Times come in as days, and julianDateAtDayNumberZero is added wherever a Julian date is needed.
 */
#include "export/MapPicture.h"

#include <algorithm>
#include <cmath>

#include "core/CivilCalendar.h"
#include "core/Maidenhead.h"
#include "events/PassSky.h"
#include "export/TableWriter.h"
#include "platform/Cp437.h"
#include "sky/Sun.h"

namespace tav {

namespace {

constexpr double kSampleSeconds = 10.0;
constexpr double kSecondsPerDayD = static_cast<double>(kSecondsPerDay);

}  // namespace

MapPass MapPassOf(const ExportContext& context, const OrbitModel& model, const PrecisePass& pass,
                  const std::string& name) {
    const PassGeometryAt at = model.Sky();
    const VisibilityOptions& seen = context.visibilityOptions;
    MapPass map;
    const long long tca = UnixSeconds(pass.tca);
    map.label = name + "  TCA " + ScaleDate(context.scale, tca) + " " +
                ScaleClock(context.scale, tca) + " " + context.scale.Name();
    auto sample = [&](double time, bool tick) {
        const double jd = time + julianDateAtDayNumberZero;
        const PassGeometry g = at(jd);
        const SkyAt sky = SkyAtTime(at, time);
        // Seen as the sky plots draw it: lit up to the middle of the penumbra, in a dark sky.
        const bool heavy = sky.light != Illumination::Umbra &&
                           sky.sunElevationDeg < seen.twilightDeg &&
                           g.elevationDeg >= seen.minElevationDeg;
        map.points.push_back({SubPointOf(g.satelliteKm, jd), heavy, tick});
    };
    // The samples fall on whole multiples of 10 s of UTC, so every minute is one of them.
    const double aosSeconds = pass.aos * kSecondsPerDayD, losSeconds = pass.los * kSecondsPerDayD;
    // The two ends are sampled apart from the 10 s grid and never carry a tick, even on a whole
    // minute.
    sample(pass.aos, false);
    // Starts at the first multiple of 10 strictly after AOS: 1203 s gives floor(121.3) * 10 =
    // 1210, and 1200 s also gives 1210, so AOS is not sampled twice. The strict end test does the
    // same for LOS.
    for (double s = std::floor(aosSeconds / kSampleSeconds + 1.0) * kSampleSeconds; s < losSeconds;
         s += kSampleSeconds) {
        const long long whole = std::llround(s);
        sample(s / kSecondsPerDayD, whole % 60 == 0);
    }
    sample(pass.los, false);
    const double tcaJd = pass.tca + julianDateAtDayNumberZero;
    const PassGeometry g = at(tcaJd);
    map.tcaPoint = SubPointOf(g.satelliteKm, tcaJd);
    map.footprintDeg = FootprintHalfAngleDeg(Length(g.satelliteKm));
    return map;
}

SvgDocument MapOf(const ExportContext& context, const Coastlines& coastlines,
                  const std::vector<MapPass>& passes, const std::vector<double>& tcaUtc) {
    MapScene scene;
    const std::string locator = LocatorOf(context);
    const Qth qth = PrintedQth(context);
    // Longitudes east of 180 become negative: 190 is passed as -170, while 180 stays.
    scene.stations.push_back(
        {locator,
         {qth.longitude > 180.0f ? qth.longitude - 360.0 : static_cast<double>(qth.longitude),
          static_cast<double>(qth.latitude)}});
    scene.passes = passes;
    // The earliest TCA is searched for, so tcaUtc needs no order. The notes below choose their
    // wording by passes, so both lists must be empty together or filled together.
    const double night =
        tcaUtc.empty() ? context.startUtc : *std::min_element(tcaUtc.begin(), tcaUtc.end());
    const long long nightUnix = UnixSeconds(night);
    scene.subSolar = SubSolarPoint(night + julianDateAtDayNumberZero);
    scene.twilightDeg = context.visibilityOptions.twilightDeg;
    scene.title = (passes.empty() ? "Stations over " : "Ground tracks over ") + locator + "  " +
                  TextToUtf8(context.elementFile);
    scene.nightNote = "Night at " + ScaleDate(context.scale, nightUnix) + " " +
                      ScaleClock(context.scale, nightUnix) + " " + context.scale.Name() +
                      (passes.empty() ? " (the window's start)" : " (the first pass's TCA)") +
                      ": lighter, the Sun below the horizon; darker, below " +
                      Num(context.visibilityOptions.twilightDeg, 1) + "\xc2\xb0";
    return WorldMap(coastlines, scene);
}

}  // namespace tav
