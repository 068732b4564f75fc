// Standard magnitudes read from the observers' lists, and the magnitude at a
// moment under the diffuse-sphere law: worked cases at full phase, 90 degrees
// and a crescent, at 500, 1,000 and 2,000 km, and the phase angle from the
// three positions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "companion/MagnitudeLaw.h"
#include "companion/Magnitudes.h"
#include "support/TempDir.h"

namespace tav {
namespace {

TEST(Magnitudes, ListLinesWithCommentsAndMoreFields) {
    const MagnitudeTable table = ParseMagnitudes(
        "# catalogue  standard magnitude  size and source\n"
        "00694  3.5  8.0 2.0 2.0 v\r\n"
        "25544 -1.8   # the ISS\n"
        "\t20580\t+4.0\n"
        "\n"
        "A0001 7.2\n"  // an Alpha-5 catalogue number
        "27607 5.0 4.0\n"
        "12345\n"         // no magnitude
        "12346 bright\n"  // no number
        "12347 99\n"      // outside any real magnitude
        "nan 3.0\n"       // no catalogue number
        "25544 -1.0\n");  // the ISS a second time: the first line stands
    EXPECT_EQ(table.problem, "");
    EXPECT_EQ(table.skipped, 5);
    EXPECT_EQ(table.standard.size(), 5u);
    EXPECT_EQ(table.Of(694), 3.5);
    EXPECT_EQ(table.Of(25544), -1.8);
    EXPECT_EQ(table.Of(20580), 4.0);
    EXPECT_EQ(table.Of(100001), 7.2);
    EXPECT_EQ(table.Of(27607), 5.0);
    EXPECT_FALSE(table.Of(12345));  // never a guess
}

TEST(Magnitudes, DefaultFileAndFileErrors) {
    TempDir dir;
    EXPECT_EQ(FindMagnitudeFile(""), "");
    dir.WriteFile("SatMag.txt", "25544 -1.8\n");
    EXPECT_EQ(FindMagnitudeFile(""), "SatMag.txt");
    EXPECT_EQ(ReadMagnitudeFile(FindMagnitudeFile("")).Of(25544), -1.8);
    EXPECT_EQ(ReadMagnitudeFile("missing.txt").problem, "not found");
}

TEST(MagnitudeLaw, WorkedCases) {
    const double fullPhase = -2.5 * std::log10(std::numbers::pi);  // -1.2429
    // At 150 degrees: pi F = (pi/6) cos 150 + sin 150 = 0.5 - 0.4534498 = 0.0465502.
    const double crescent = -2.5 * std::log10(0.5 - std::numbers::pi / 6 * std::sqrt(3.0) / 2);
    const double half = 5 * std::log10(0.5);  // -1.5051
    const struct {
        double rangeKm, phaseDeg, expected;
    } cases[] = {
        {1000, 90, 4.0},
        {1000, 0, 4.0 + fullPhase},
        {1000, 150, 4.0 + crescent},
        {500, 90, 4.0 + half},
        {2000, 90, 4.0 - half},
        {2000, 0, 4.0 - half + fullPhase},
        {500, 150, 4.0 + half + crescent},
    };
    for (const auto& c : cases) {
        const std::optional<double> m = VisualMagnitude(4.0, c.rangeKm, c.phaseDeg);
        ASSERT_TRUE(m) << c.rangeKm << " km, " << c.phaseDeg << " deg";
        EXPECT_NEAR(*m, c.expected, 1e-12) << c.rangeKm << " km, " << c.phaseDeg << " deg";
    }
    EXPECT_NEAR(fullPhase, -1.2429, 1e-4);
    EXPECT_NEAR(crescent, 3.3302, 1e-4);
    // Brighter (smaller) as the phase angle closes, at every step.
    for (double phase = 1; phase < 180; ++phase) {
        EXPECT_LT(*VisualMagnitude(4.0, 1000, phase - 1), *VisualMagnitude(4.0, 1000, phase));
    }
    EXPECT_FALSE(VisualMagnitude(4.0, 1000, 180));  // only the dark side faces the observer
    EXPECT_FALSE(VisualMagnitude(4.0, 0, 90));
    EXPECT_FALSE(VisualMagnitude(4.0, NAN, 90));
}

TEST(MagnitudeLaw, PhaseAngleAtTheSatellite) {
    const InertialVector satellite{7000, 0, 0};
    const InertialVector observer{6378, 0, 0};  // straight below
    const struct {
        InertialVector sun;
        double phaseDeg;
    } cases[] = {
        {{-1.5e8, 0, 0}, 0},     // the Sun behind the observer: full phase
        {{7000, 1.5e8, 0}, 90},  // the Sun to the side
        {{1.5e8, 0, 0}, 180},    // the Sun behind the satellite
        {{7000 - 1.5e8 * std::sqrt(3.0) / 2, 0, 1.5e8 * 0.5}, 30},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PhaseAngleDeg(satellite, observer, c.sun), c.phaseDeg, 1e-9) << c.phaseDeg;
    }
}

}  // namespace
}  // namespace tav
