/*
 * Checks the way from a DOS file name to a host path and back. ResolveDosPath runs on a temporary
 * directory whose mixed-case and long names must be found from upper-case or aliased forms, and
 * its failures are compared by code. The listing test closes the circle: it rebuilds a DOS name
 * from the short names of ListDirectory and expects the same host file, so both sides must number
 * aliases alike. Printer and screen names are tested apart, without files.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/DirListing.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// Gives 0 when the name resolves, so a case that should fail but does not shows up as 0 against
// its code.
int FailureOf(const std::string& dosName, bool mustExist) {
    try {
        ResolveDosPath(dosName, mustExist);
    } catch (const Failure& failure) {
        return static_cast<int>(failure.code);
    }
    return 0;
}

class DosNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Amsat.txt", "zeviri.sqf", "celestrak.tle", "noext", "Both.txt",
                                 "both.txt", "Kep/nasa.tle", "Kep/weather satellites.txt"}) {
            dir.WriteFile(name, "x");
        }
    }
    TempDir dir;
};

TEST_F(DosNamesTest, NamesResolveExactlyThenInAnyCaseThenByAlias) {
    // An exact match wins, so both.txt finds itself, while BOTH.TXT has none and takes Both.txt.
    // For a new file the directory part still gets the host's spelling and the last name stays as
    // given: kep\New.txt becomes Kep/New.txt.
    const struct {
        const char* dosName;
        bool mustExist;
        const char* host;
    } cases[] = {
        {"ZEVIRI.SQF", true, "zeviri.sqf"},
        {"AMSAT.TXT", true, "Amsat.txt"},
        {"kep\\NASA.TLE", true, "Kep/nasa.tle"},
        {"KEP/Nasa.Tle", true, "Kep/nasa.tle"},
        {".\\KEP\\\\nasa.tle", true, "./Kep/nasa.tle"},
        {"CELEST~1.TLE", true, "celestrak.tle"},
        {"kep\\WEATHE~1.TXT", true, "Kep/weather satellites.txt"},
        {"NOEXT.", true, "noext"},  // the chooser's form of a name without extension
        {"both.txt", true, "both.txt"},
        {"BOTH.TXT", true, "Both.txt"},
        {"AMSAT.TXT", false, "Amsat.txt"},  // a file to write replaces the one there
        {"NEW.TXT", false, "NEW.TXT"},
        {"kep\\New.txt", false, "Kep/New.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveDosPath(c.dosName, c.mustExist), c.host) << c.dosName;
    }
}

TEST_F(DosNamesTest, MissingDrivesDirectoriesAndFilesHaveTheirCodes) {
    const struct {
        // A std::string with an explicit length is needed for the name with a NUL inside; as a
        // plain C string it would end after the A.
        std::string dosName;
        bool mustExist;
        int code;
    } cases[] = {
        {"C:\\AMSAT.TXT", true, 76},         {"c:amsat.txt", false, 76},
        {"NODIR\\AMSAT.TXT", true, 76},      {"NODIR\\NEW.TXT", false, 76},
        {"AMSAT.TXT\\X", true, 76},          {"MISSING.TXT", true, 53},
        {"KEP\\MISSING.TXT", true, 53},      {"", false, 64},
        {std::string("A\0B", 3), false, 64},
    };
    for (const auto& c : cases) EXPECT_EQ(FailureOf(c.dosName, c.mustExist), c.code) << c.dosName;
}

// Every errno a file operation can give, mapped without the file system, so
// that the codes hold when the tests run as root (where no access cannot be
// provoked).
TEST(FailureForErrno, EachErrnoHasItsCode) {
    const struct {
        int error;
        int code;
    } cases[] = {
        {ENOENT, 53},    {ENOTDIR, 76}, {ELOOP, 76},        {EACCES, 70}, {EPERM, 70},
        {EROFS, 70},     {ETXTBSY, 70}, {ENAMETOOLONG, 64}, {EINVAL, 64}, {EILSEQ, 64},
        {ENOMEDIUM, 71}, {ENOSPC, 61},  {EDQUOT, 61},       {EFBIG, 61},  {EISDIR, 75},
        {EMFILE, 67},    {ENFILE, 67},  {EIO, 57},          {EBUSY, 57},  {0, 57},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(FailureForErrno(c.error)), c.code) << std::strerror(c.error);
    }
}

TEST_F(DosNamesTest, EveryListedShortNameOpensItsFile) {
    for (const std::string sub : {"", "kep\\"}) {
        for (const DirEntry& entry : ListDirectory(sub, "*.*")) {
            if (entry.isDirectory) continue;
            std::string name = entry.shortName.substr(0, 8);
            name.erase(name.find_last_not_of(' ') + 1);
            std::string ext = entry.shortName.substr(9);
            // If the part is all blanks, find_last_not_of gives npos and adding 1 wraps to 0, so
            // the whole part goes. An entry without extension thus becomes a name with the point
            // at its end, such as NOEXT.
            ext.erase(ext.find_last_not_of(' ') + 1);
            const std::string dosName = sub + name + "." + ext;
            EXPECT_EQ(std::filesystem::path(ResolveDosPath(dosName, true)).filename(),
                      entry.hostName)
                << dosName;
        }
    }
}

TEST(DosDevices, PrinterAndScreenNamesInAnyCase) {
    for (const char* name : {"LPT1", "lpt1", "LPT1:", "Lpt1:", "PRN", "prn"}) {
        EXPECT_TRUE(IsPrinterName(name)) << name;
    }
    // LPT1.TXT is not taken for the device, and the screen's name, unlike LPT1, needs its colon.
    for (const char* name : {"LPT2", "LPT1.TXT", "PRINTER", "", "SCRN:"}) {
        EXPECT_FALSE(IsPrinterName(name)) << name;
    }
    EXPECT_TRUE(IsScreenName("scrn:"));
    EXPECT_FALSE(IsScreenName("SCRN"));
}

}  // namespace
}  // namespace tav
