#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "ElementTestKit.h"
#include "platform/Failure.h"

namespace tav {
namespace {

// Raw engine output only: the distributions of the library differ between
// implementations, the engine's sequence does not.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : engine(seed) {}
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : engine() % n; }
    char Byte() { return static_cast<char>(engine() & 0xff); }
    std::string Bytes(std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text.push_back(Byte());
        return text;
    }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    std::mt19937 engine;
};

const std::string kHugeFields[] = {
    "9E99999", "1e308", "-1D400", "99999999", "1E-999", "........", "--------",          "1e",
    "",        "\t\t",  "1e30",   "1E+4",     "-0",     "0",        std::string(2, '\0')};

std::string Mutated(Generator& g, std::string text) {
    const std::size_t edits = 1 + g.Below(20);
    for (std::size_t i = 0; i < edits && !text.empty(); ++i) {
        const std::size_t at = g.Below(text.size());
        switch (g.Below(4)) {
            case 0:
                text[at] = g.Byte();
                break;
            case 1:
                text.insert(at, 1, g.Pick({'\0', '\r', '\n', ',', ' ', '"', '1', '2'}));
                break;
            case 2:
                text.erase(at, 1 + g.Below(40));
                break;
            default:
                text.insert(at, g.Pick(kHugeFields));
                break;
        }
    }
    return text;
}

// Real two-line sets whose numeric columns are overwritten with extremes.
std::string HugeTwoLine(Generator& g) {
    std::string text;
    for (int set = 0; set < 5; ++set) {
        std::string line1 = Line1(static_cast<int>(g.Below(50)));
        std::string line2 = Line2(static_cast<int>(g.Below(50)));
        for (int k = 0; k < 3; ++k) {
            std::string field = g.Pick(kHugeFields);
            std::string& line = g.Below(2) ? line1 : line2;
            const std::size_t at = 8 + g.Below(line.size() - 8);
            line.replace(at, std::min(field.size(), line.size() - at), field);
        }
        text += "SAT\r\n" + line1 + "\r\n" + line2 + "\r\n";
    }
    return text;
}

std::string HugeAmsat(Generator& g) {
    static const char* const labels[] = {
        "Epoch time:",   "Inclination:", "RA of node:", "Eccentricity:", "Arg of perigee:",
        "Mean anomaly:", "Mean motion:", "Decay rate:", "Epoch rev:",    "Satellite:"};
    std::string text;
    for (int line = 0; line < 60; ++line) {
        text += g.Pick(labels);
        text += " ";
        text += g.Below(3) ? std::to_string(g.Below(400)) + "." + std::to_string(g.Below(99999))
                           : g.Pick(kHugeFields);
        text += "\n";
    }
    return text;
}

std::string OnlyOnesAndTwos(Generator& g) {
    std::string text;
    for (std::size_t i = 0, lines = g.Below(400); i < lines; ++i) {
        text += g.Pick({"1 ", "2 ", "1 x", "2 0000000000", "", "1", "2 1"});
        text += g.Pick({"\n", "\r", "\r\n"});
    }
    return text;
}

class BadInput : public ReaderTest {};

TEST_F(BadInput, GeneratedFilesNeverBreakTheReaders) {
    const std::string tle = SharedDataFile("real_tle_50.txt");
    const std::string amsat = ReadWholeFile(std::string(TAV_SOURCE_DIR) + "/demo/AMSAT.TXT");
    Generator g(20180120);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        switch (round % 8) {
            case 0:
                bytes = g.Bytes(g.Below(3000));
                break;
            case 1:
                bytes = tle.substr(0, g.Below(tle.size()));
                break;
            case 2:
                bytes = Mutated(g, tle);
                break;
            case 3:
                bytes = Mutated(g, amsat);
                break;
            case 4:
                bytes = HugeTwoLine(g);
                break;
            case 5:
                bytes = HugeAmsat(g);
                break;
            case 6:
                bytes = OnlyOnesAndTwos(g);
                break;
            default: {
                // NUL bytes and line ends sprinkled through a real file.
                bytes = g.Below(2) ? tle : amsat;
                for (std::size_t i = 0, n = g.Below(200); i < n; ++i) {
                    bytes[g.Below(bytes.size())] = g.Pick({'\0', '\0', '\r', '\n'});
                }
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        try {
            Load(bytes);
        } catch (const Failure& failure) {
            ++failures;
            ADD_FAILURE() << "failure " << failure.code;
        }
        platform.pauses.clear();
        platform.pausedRow24.clear();
        platform.pausedTimer.clear();
        const auto& table = program.table;
        ASSERT_GE(table.satCount, 0);
        ASSERT_LE(table.satCount, kMaxSatellites);
        for (int i = 1; i <= table.satCount; ++i) {
            const ElementSet& set = table.slots[static_cast<std::size_t>(i)];
            if (!set.predictable) continue;
            for (double value : {set.perigeeTime, set.semiMajorAxis, set.raanRate, set.perigeeRate,
                                 set.meanMotionRad, set.decayRad, set.minorAxisRatio}) {
                ASSERT_TRUE(std::isfinite(value)) << set.satName;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Found by fuzzing: a line 1 whose epoch columns run into the next field reads
// as an epoch near the double limit. The set loads, but takes no part, where
// its prediction used to give NaN look angles.
TEST_F(BadInput, AnEpochBeyondAnyDateLoadsAsUnpredictable) {
    ASSERT_TRUE(Load(
        "S179\n"
        "1 38340U 39 14.328812025D   18020.98756992  .00000210  00000-0  39045-4 0  9992\n"
        "2 38340  98.3746  37.5892 0010808 324.3603  35.6882 14.75486827305405\n"));
    ASSERT_EQ(program.table.satCount, 1);
    EXPECT_GT(Slot(1).epoch, 1e300);
    EXPECT_FALSE(Slot(1).predictable);
}

}  // namespace
}  // namespace tav
