// Every case of the published verification set at every listed time, against the expected
// TEME states, and the errors of the cases that must fail.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "sgp4/Sgp4.h"

namespace tav {
namespace {

// One element set of the verification file with the times to run it at, in minutes from its epoch.
// A start above the stop means the case runs backwards.
struct Case {
    std::string catalog;
    Sgp4Elements elements;
    double start = 0, stop = 0, step = 0;
};

struct Expected {
    double t;
    double r[3], v[3];
};

// The column counts from 1, as in tables of the two-line format, so column 9 is index 8. Blanks
// before the number are skipped by stod, which throws when the field holds no number.
double Field(const std::string& line, std::size_t first, std::size_t length) {
    return std::stod(line.substr(first - 1, length));
}

// The two-line format's "ddddd-e" fields: a mantissa with an implied leading point.
double ImpliedPoint(const std::string& text) {
    // " 28098-4" becomes " 28098e-4", then "0.28098e-4", that is 2.8098e-5. The sign is taken off
    // first because "0." has to go directly before the digits.
    const std::string t = text.substr(0, 6) + "e" + text.substr(6, 2);
    const double sign = t[0] == '-' ? -1.0 : 1.0;
    const std::string digits = t.substr(1);
    return sign * std::stod("0." + digits.substr(0, 5) + digits.substr(5));
}

std::vector<Case> ReadCases() {
    std::ifstream in(TAV_TEST_DATA_DIR "/SGP4-VER.TLE");
    std::vector<Case> cases;
    std::string line1, line;
    constexpr double deg = std::numbers::pi / 180.0;
    while (std::getline(in, line)) {
        if (line.rfind("1 ", 0) == 0) line1 = line;
        if (line.rfind("2 ", 0) != 0) continue;
        Case c;
        // Going through an integer drops leading zeros and blanks, so "00005" becomes "5", the
        // form compared with the expected file's headings.
        c.catalog = std::to_string(std::stoi(line.substr(2, 5)));
        const int yy = std::stoi(line1.substr(18, 2));
        // Two-digit years pivot at 57: 57 to 99 are 1957 to 1999, and 00 to 56 are 2000 to 2056.
        c.elements.epochDays = Sgp4EpochDays(yy < 57 ? 2000 + yy : 1900 + yy, Field(line1, 21, 12));
        c.elements.bstar = ImpliedPoint(line1.substr(53, 8));
        c.elements.inclination = Field(line, 9, 8) * deg;
        c.elements.raan = Field(line, 18, 8) * deg;
        // The eccentricity field has no decimal point: "0006703" is 0.0006703.
        c.elements.eccentricity = std::stod("0." + line.substr(26, 7));
        c.elements.argPerigee = Field(line, 35, 8) * deg;
        c.elements.meanAnomaly = Field(line, 44, 8) * deg;
        // Revolutions per day become radians per minute: 15.54 gives about 0.0678.
        c.elements.meanMotion = Field(line, 53, 11) * 2.0 * std::numbers::pi / 1440.0;
        std::istringstream times(line.substr(69));
        times >> c.start >> c.stop >> c.step;
        cases.push_back(c);
    }
    return cases;
}

// The expected states, in file order, each case under its catalogue number.
std::vector<std::pair<std::string, std::vector<Expected>>> ReadExpected() {
    std::ifstream in(TAV_TEST_DATA_DIR "/tcppver.out");
    std::vector<std::pair<std::string, std::vector<Expected>>> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // A line with "xx" is a heading that opens a new case; the state lines after it belong to
        // that case, so a heading must come before the first state.
        if (line.find("xx") != std::string::npos) {
            std::string catalog;
            fields >> catalog;
            out.push_back({catalog, {}});
            continue;
        }
        Expected e{};
        // A line counts only if its first seven fields are numbers; further columns are ignored.
        if (fields >> e.t >> e.r[0] >> e.r[1] >> e.r[2] >> e.v[0] >> e.v[1] >> e.v[2])
            out.back().second.push_back(e);
    }
    return out;
}

// The cases whose expected output stops early, and why the next time must fail. 33334's one
// expected line repeats the case before it: its lunar terms at a mean motion of 1e-5 rev/day
// throw the eccentricity out at the epoch.
const std::map<std::string, Sgp4Error> kFailures = {
    {"33333", Sgp4Error::SemiLatusRectum},
    {"33334", Sgp4Error::PerturbedEccentricity},
    {"28872", Sgp4Error::Decayed},
    {"29141", Sgp4Error::Decayed},
};

TEST(Sgp4Verification, EveryCaseAtEveryListedTime) {
    const auto cases = ReadCases();
    const auto expected = ReadExpected();
    ASSERT_EQ(cases.size(), expected.size());
    // A data file that cannot be opened reads as no cases, and two empty lists would agree in
    // size. The lower bound makes that fail.
    ASSERT_GE(cases.size(), 33u);
    int compared = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        ASSERT_EQ(c.catalog, expected[k].first);
        SCOPED_TRACE("case " + c.catalog);
        Sgp4 model(c.elements);
        const auto failure = kFailures.find(c.catalog);
        // This case already fails in the constructor, so its one expected line is not compared and
        // it leaves before the check that initialisation succeeded.
        if (c.catalog == "33334") {
            EXPECT_EQ(model.InitError(), failure->second);
            continue;
        }
        ASSERT_EQ(model.InitError(), Sgp4Error::None);
        for (const Expected& e : expected[k].second) {
            const Sgp4State s = model.Propagate(e.t);
            ASSERT_EQ(s.error, Sgp4Error::None) << "at " << e.t;
            const double r[3] = {s.position.x, s.position.y, s.position.z};
            const double v[3] = {s.velocity.x, s.velocity.y, s.velocity.z};
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(r[i], e.r[i], 2e-7) << "position at " << e.t;
                EXPECT_NEAR(v[i], e.v[i], 2e-7) << "velocity at " << e.t;
            }
            ++compared;
        }
        const double last = expected[k].second.back().t;
        // One step past the last listed state, in the direction the case runs: a last time of 50
        // with step 5 gives 55 going forwards and 45 going backwards.
        const double next = last + (c.stop > c.start ? c.step : -c.step);
        if (failure != kFailures.end()) {
            EXPECT_EQ(model.Propagate(next).error, failure->second) << "at " << next;
        }
    }
    EXPECT_GT(compared, 500);
}

// Elements no orbit has are refused at the epoch with a reason, never propagated into NaN.
TEST(Sgp4Errors, AbsurdElementsAreRefusedAtTheEpoch) {
    constexpr double revPerDay = 2.0 * std::numbers::pi / 1440.0;
    // A sound low orbit. Each row below spoils a fresh copy of it, so changes do not add up and
    // the error comes from that row's change alone.
    const Sgp4Elements iss{6600.0, 3.8e-5, 0.9, 0.5, 0.5, 0.7, 0.0004, 15.54 * revPerDay};
    struct Row {
        const char* what;
        Sgp4Elements elements;
        Sgp4Error error;
    };
    std::vector<Row> rows;
    auto with = [&](const char* what, auto change, Sgp4Error error) {
        Sgp4Elements e = iss;
        change(e);
        rows.push_back({what, e, error});
    };
    with(
        "mean motion 1e6 rev/day", [&](auto& e) { e.meanMotion = 1e6 * revPerDay; },
        Sgp4Error::SemiLatusRectum);
    with(
        "mean motion 84467440737", [&](auto& e) { e.meanMotion = 84467440737.0 * revPerDay; },
        Sgp4Error::SemiLatusRectum);
    with(
        "mean motion 0", [](auto& e) { e.meanMotion = 0.0; }, Sgp4Error::MeanMotion);
    with(
        "mean motion negative", [](auto& e) { e.meanMotion = -1.0; }, Sgp4Error::MeanMotion);
    with(
        "eccentricity 1", [](auto& e) { e.eccentricity = 1.0; }, Sgp4Error::Eccentricity);
    with(
        "eccentricity negative", [](auto& e) { e.eccentricity = -0.1; }, Sgp4Error::Eccentricity);
    with(
        "B* not a number", [](auto& e) { e.bstar = std::nan(""); }, Sgp4Error::NotFinite);
    with(
        "infinite inclination", [](auto& e) { e.inclination = INFINITY; }, Sgp4Error::NotFinite);
    with(
        "perigee inside the Earth",
        [](auto& e) {
            // At 15.54 revolutions a day the semi-major axis is near 6780 km, so eccentricity 0.2
            // puts the perigee near 5430 km, below the Earth's surface. Mean anomaly 0 places the
            // satellite there at the epoch itself.
            e.eccentricity = 0.2;
            e.meanAnomaly = 0.0;
        },
        Sgp4Error::Decayed);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Sgp4 model(row.elements);
        EXPECT_EQ(model.InitError(), row.error);
        // A model refused at the epoch may still be asked for a later time: it must report an
        // error again and hand back finite numbers.
        const Sgp4State s = model.Propagate(100.0);
        EXPECT_NE(s.error, Sgp4Error::None);
        EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.velocity.x));
    }
}

// A set whose drag brings it down is propagated until the drag terms drive its eccentricity
// below zero, and from then on every later time fails too.
TEST(Sgp4Errors, LargeDragDecaysWithinHours) {
    constexpr double revPerDay = 2.0 * std::numbers::pi / 1440.0;
    // The drag term, 0.05, is over a thousand times that of the ordinary orbit in the test above.
    Sgp4 model({6600.0, 0.05, 0.9, 0.5, 0.5, 0.7, 0.001, 16.2 * revPerDay});
    ASSERT_EQ(model.InitError(), Sgp4Error::None);
    double decayed = -1.0;
    // Steps of one minute over at most two days, ending at the first failure. The value stays at
    // -1 if none comes.
    for (double t = 0.0; t <= 2880.0 && decayed < 0.0; t += 1.0)
        if (model.Propagate(t).error != Sgp4Error::None) decayed = t;
    // Rules out both no failure at all and a failure at the epoch, so the calls below use a real
    // failure time.
    ASSERT_GT(decayed, 0.0);
    EXPECT_LT(decayed, 1440.0);
    // The scan kept only the time, so the same minute is propagated again to learn which error it
    // was.
    EXPECT_EQ(model.Propagate(decayed).error, Sgp4Error::Eccentricity);
    EXPECT_NE(model.Propagate(decayed + 600.0).error, Sgp4Error::None);
}

}  // namespace
}  // namespace tav
