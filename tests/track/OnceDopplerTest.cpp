// --once's transmitters against a Doppler worked out here: the range rate
// from the change of the range over one second of SGP4 positions (not the
// program's relative velocity), the shift from the light's speed, for an FM
// repeater and a linear transponder's passband middle.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sgp4/Frames.h"
#include "sgp4/Sgp4.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

constexpr double kLightKmS = 299792.458;
constexpr double kPi = 3.14159265358979323846;
const Observer kHere{51.9, 8.9, 100.0};

// The columns of a two-line set, read here rather than by the program's reader.
Sgp4Elements ElementsOf(const std::string& line1, const std::string& line2) {
    const auto field = [](const std::string& line, std::size_t from, std::size_t length) {
        return std::stod(line.substr(from, length));
    };
    Sgp4Elements e;
    const int year = static_cast<int>(field(line1, 18, 2));
    e.epochDays = Sgp4EpochDays(year < 57 ? 2000 + year : 1900 + year, field(line1, 20, 12));
    // " 83259-4" is 0.83259e-4.
    const std::string b = line1.substr(53, 8);
    e.bstar = std::stod(b.substr(0, 6)) * 1e-5 * std::pow(10.0, std::stod(b.substr(6, 2)));
    const double radians = kPi / 180.0;
    e.inclination = field(line2, 8, 8) * radians;
    e.raan = field(line2, 17, 8) * radians;
    e.eccentricity = std::stod("0." + line2.substr(26, 7));
    e.argPerigee = field(line2, 34, 8) * radians;
    e.meanAnomaly = field(line2, 43, 8) * radians;
    e.meanMotion = field(line2, 52, 11) * 2.0 * kPi / 1440.0;
    return e;
}

// The demo's set of one satellite, by its catalogue number.
Sgp4Elements DemoSet(const std::string& catalog) {
    std::ifstream in(TAV_SOURCE_DIR "/demo/NASA50.TXT");
    std::string name, line1, line2;
    while (std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2)) {
        if (std::stol(line1.substr(2, 5)) == std::stol(catalog)) return ElementsOf(line1, line2);
    }
    ADD_FAILURE() << "no set " << catalog;
    return {};
}

// The distance from here at a Unix second, through the Earth's turn alone.
double RangeKm(Sgp4& model, const Sgp4Elements& e, double unixSeconds) {
    const double sgp4Days = unixSeconds / 86400.0 + Sgp4EpochDays(1970, 1.0);
    const Sgp4State state = model.Propagate((sgp4Days - e.epochDays) * 1440.0);
    const double theta = GreenwichSiderealAngle(2440587.5 + unixSeconds / 86400.0);
    const Vec3 p = state.position;
    const Vec3 fixed{std::cos(theta) * p.x + std::sin(theta) * p.y,
                     -std::sin(theta) * p.x + std::cos(theta) * p.y, p.z};
    const Vec3 o = ObserverPosition(kHere);
    return std::hypot(fixed.x - o.x, fixed.y - o.y, fixed.z - o.z);
}

double RangeRateKmS(const std::string& catalog, double unixSeconds) {
    const Sgp4Elements e = DemoSet(catalog);
    Sgp4 model(e);
    const double h = 0.5;
    return (RangeKm(model, e, unixSeconds + h) - RangeKm(model, e, unixSeconds - h)) / (2.0 * h);
}

TEST(OnceDoppler, TransmittersAreShiftedByTheRangeRateAndOneIsChosen) {
    struct Heard {
        const char* description;
        double downMHz, upMHz;  // at the satellite; 0: none
    };
    struct Case {
        const char* catalog;
        const char* at;           // UTC, the satellite up
        long long unixSeconds;    // the same second
        bool approaching;         // the sign the rate must have
        std::vector<Heard> live;  // the file's live transmitters, the first one chosen
    };
    const Case cases[] = {
        {"27607",
         "21-01-2018 04:55:00",
         1516510500,
         true,
         {{"Mode V/U FM repeater, uplink needs 67.0 Hz CTCSS", 436.795, 145.85}}},
        {"7530",
         "21-01-2018 00:52:00",
         1516495920,
         false,
         {{"Mode B linear transponder, inverting", 145.95, 432.15},
          {"Mode A linear transponder", 29.45, 145.9},
          {"Mode B beacon", 145.9775, 0.0}}},
    };
    TempDir dir;
    std::filesystem::copy_file(TAV_SOURCE_DIR "/demo/NASA50.TXT", dir.path() / "NASA50.TXT");
    for (const Case& c : cases) {
        const Outcome once = RunProgram(
            TAV_TRACK_BINARY, dir.path(),
            std::string("--once --format json --qth 8.9/51.9 --altitude 100 --transmitters '") +
                TAV_SOURCE_DIR "/tests/data/transmitters.json' --satellite " + c.catalog +
                " --at '" + c.at + "' NASA50.TXT");
        ASSERT_EQ(once.status, 0) << once.err;
        const nlohmann::json report = nlohmann::json::parse(once.out);
        ASSERT_EQ(report["satellites"].size(), 1u) << once.out;
        const nlohmann::json& s = report["satellites"][0];
        ASSERT_EQ(s["up"], true) << c.catalog << " " << once.out;

        const double rate = RangeRateKmS(c.catalog, static_cast<double>(c.unixSeconds));
        EXPECT_EQ(rate < 0.0, c.approaching) << c.catalog << " " << rate;
        EXPECT_NEAR(s["range_rate_km_s"].get<double>(), rate, 2e-5) << c.catalog;
        const double received = 1.0 - rate / kLightKmS;

        const nlohmann::json& list = s["transmitters"];
        ASSERT_EQ(list.size(), c.live.size()) << list.dump(1);
        int chosen = 0;
        for (std::size_t i = 0; i < c.live.size(); ++i) {
            const Heard& want = c.live[i];
            const nlohmann::json& got = list[i];
            EXPECT_EQ(got["description"], want.description);
            // Within 1 Hz of the shift worked out here, and well away from the unshifted value.
            EXPECT_NEAR(got["downlink_mhz"].get<double>(), want.downMHz * received, 1e-6)
                << want.description;
            EXPECT_GT(std::fabs(got["downlink_mhz"].get<double>() - want.downMHz),
                      0.5 * want.downMHz * std::fabs(rate) / kLightKmS);
            if (want.upMHz == 0.0) {
                EXPECT_TRUE(got["uplink_mhz"].is_null()) << want.description;
            } else {
                // Sent so that the satellite hears its own uplink frequency.
                EXPECT_NEAR(got["uplink_mhz"].get<double>() * received, want.upMHz, 1e-6)
                    << want.description;
            }
            if (got["chosen"] == true) {
                ++chosen;
                EXPECT_EQ(i, 0u) << want.description;
                EXPECT_EQ(s["downlink_mhz"], got["downlink_mhz"]);
                EXPECT_EQ(s["uplink_mhz"], got["uplink_mhz"]);
            }
        }
        EXPECT_EQ(chosen, 1) << c.catalog;
    }
}

}  // namespace
}  // namespace tav
