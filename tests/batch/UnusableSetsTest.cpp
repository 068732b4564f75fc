// tav-list and tav-track on files whose sets cannot be used: no valid set
// ends with status 1, sets the model cannot predict and failing checksums are
// said on standard error.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// Ends with a newline, so that rows can be appended directly; alone it is a file without a set.
const std::string kOmmHeader =
    "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,REV_AT_EPOCH,MEAN_MOTION_DOT\n";
// Only the name and the first line. Each test adds its own second line with the fault it needs.
const std::string kIss =
    "ISS (ZARYA)\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\n";

class UnusableSets : public ::testing::Test {
protected:
    // Replaces the file each time. The temporary stream is closed at the end of the statement, so
    // the program run next sees all the bytes.
    void Write(const std::string& bytes) { std::ofstream(dir.path() / "SETS.TXT") << bytes; }
    Outcome List() {
        return RunTavList(dir.path(),
                          "--qth 8.9/51.9 --utc --start '20-01-2018 00:00:00' "
                          "--format csv SETS.TXT");
    }
    Outcome Track() {
        return RunProgram(TAV_TRACK_BINARY, dir.path(),
                          "--qth 8.9/51.9 --once --at '20-01-2018 00:00:00' SETS.TXT");
    }
    TempDir dir;
};

TEST_F(UnusableSets, AFileWithoutAValidSetEndsWithStatus1) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"OMM header only", kOmmHeader},
        {"EPOCH no date", kOmmHeader + "SAT,yesterday,15.5,0.001,51.6,32.9,28.7,39.5,9561,0\n"},
        {"letter in a number",
         kIss + "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.5419A080 95614\n"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure below, including those whose message does not tell which
        // file was written.
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        const Outcome list = List();
        EXPECT_EQ(list.status, 1);
        EXPECT_NE(list.err.find("SETS.TXT: no valid element set"), std::string::npos) << list.err;
        EXPECT_EQ(Track().status, 1);
    }
}

TEST_F(UnusableSets, UnpredictableSetsAndFailingChecksumsAreSaid) {
    // An eccentricity of -0.1 and a mean motion of 0 make the first two unusable; the third is
    // good and keeps the status at 0.
    Write(kOmmHeader + "BAD E,2018-01-20T21:33:14,15.5,-0.1,51.6,32.9,28.7,39.5,9561,0\n" +
          "NO N,2018-01-20T21:33:14,0,0.001,51.6,32.9,28.7,39.5,9561,0\n" +
          "GOOD,2018-01-20T21:33:14,15.5,0.001,51.6,32.9,28.7,39.5,9561,0\n");
    const Outcome list = List();
    EXPECT_EQ(list.status, 0) << list.err;
    // The whole of standard error is compared, so the lines must follow the file's order and GOOD
    // must have none.
    EXPECT_EQ(list.err,
              "tav-list: BAD E: cannot be predicted (eccentricity out of range); left out\n"
              "tav-list: NO N: cannot be predicted (mean motion not positive); left out\n");
    EXPECT_NE(Track().err.find("tav-track: NO N: cannot be predicted"), std::string::npos);

    // The mean motion mistyped as 15.54190090: the checksum still says ...080.
    Write(kIss + "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190090 95614\n");
    // The digits of the second line now add up to 205, which calls for a check digit of 5, while
    // the line ends in 4.
    EXPECT_EQ(List().err, "tav-list: SETS.TXT: 1 set fails the two-line checksum (ISS (ZARYA))\n");
    EXPECT_EQ(Track().err,
              "tav-track: SETS.TXT: 1 set fails the two-line checksum (ISS (ZARYA))\n");
}

}  // namespace
}  // namespace tav
