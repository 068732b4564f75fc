#pragma once
// A Program on the fake platform in a temporary folder, and the real element
// lines the reader tests build their files from.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Program.h"
#include "elements/ElementFileReader.h"
#include "support/FakePlatform.h"
#include "support/Fixture.h"
#include "support/TempDir.h"

namespace tav {

// Fixture files: a missing one fails the test with its name (support/Fixture.h).
inline std::string ReadWholeFile(const std::string& path) { return FixtureText(path); }

// The lines of real_tle_50.txt: set i (from 0) is name 3i, line 1 3i+1, line 2 3i+2.
inline const std::vector<std::string>& RealLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> result;
        std::istringstream in(TestDataFile("real_tle_50.txt"));
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }();
    return lines;
}
inline const std::string& Line1(int set) { return RealLines().at(3 * set + 1); }
inline const std::string& Line2(int set) { return RealLines().at(3 * set + 2); }

inline std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const auto& line : lines) text += line + end;
    return text;
}

// Records what the screen and the timer were while the reader paused.
class PauseRecordingPlatform : public FakePlatform {
public:
    void Pause(int seconds) override {
        pausedRow24.push_back(Screen().RowText(24));
        pausedTimer.push_back(Timer());
        FakePlatform::Pause(seconds);
    }
    std::vector<std::string> pausedRow24;
    std::vector<TimerState> pausedTimer;
};

class ReaderTest : public ::testing::Test {
protected:
    // Writes the file and reads it as the chooser would after a choice.
    bool Load(const std::string& bytes) {
        dir.WriteFile("SATS.TXT", bytes);
        return ReadElementFile(program, "SATS.TXT");
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 1; i <= program.table.satCount; ++i) names.push_back(Slot(i).satName);
        return names;
    }
    const ElementSet& Slot(int i) const { return program.table.slots[static_cast<std::size_t>(i)]; }

    TempDir dir;
    PauseRecordingPlatform platform;
    Program program{platform};
};

// The ISS set of real_tle_50.txt (epoch 18020.89808844), as both formats give it.
inline void ExpectIssElements(const ElementSet& iss) {
    EXPECT_DOUBLE_EQ(iss.epoch, 1918020.89808844);
    EXPECT_DOUBLE_EQ(iss.inclination, 51.6424);
    EXPECT_DOUBLE_EQ(iss.raan, 32.9776);
    EXPECT_DOUBLE_EQ(iss.eccentricity, 0.0003646);
    EXPECT_DOUBLE_EQ(iss.argPerigee, 28.7227);
    EXPECT_DOUBLE_EQ(iss.meanAnomaly, 39.5332);
    EXPECT_DOUBLE_EQ(iss.meanMotion, 15.5419008);
    EXPECT_DOUBLE_EQ(iss.decayRate, 2.078e-05);
    EXPECT_EQ(iss.epochRev, 9561.0f);
    EXPECT_TRUE(iss.predictable);
}

}  // namespace tav
