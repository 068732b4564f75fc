/*
 * Checks printing through the system's spooler command by putting shell scripts named lp or lpr in
 * a temporary directory and pointing PATH there. The scripts save their input, so that the tests
 * can compare the bytes that arrived, or exit at once to provoke a failure. PATH belongs to the
 * whole process, which is why SetUp keeps the old value and TearDown sets it again after each
 * test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Failure.h"
#include "platform/SpoolerPrinter.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// A stand-in spooler first on PATH: it keeps its arguments and its input.
class SpoolerPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // Copied into a string because a later setenv may make getenv's pointer invalid.
        oldPath = path ? path : "";
        std::filesystem::create_directory(dir.path() / "bin");
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    void InstallSpooler(const std::string& name, const std::string& body) {
        const std::filesystem::path script = dir.path() / "bin" / name;
        dir.WriteFile("bin/" + name, "#!/bin/sh\n" + body);
        ::chmod(script.c_str(), 0755);
    }
    void UsePath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }
    std::string Bin() const { return (dir.path() / "bin").string(); }
    std::string Job(const std::string& file) const {
        return "cat > " + (dir.path() / file).string() + "\n";
    }

    // The failure printing ends in, FailureCode{} when it ends in none.
    FailureCode FailureOfPrinting(const std::string& bytes) {
        try {
            std::unique_ptr<PrinterSink> printer = OpenSpoolerPrinter();
            printer->Write(bytes);
            // A spooler's exit status is known only after it has ended, so Close stands inside the
            // try as well.
            printer->Close();
        } catch (const Failure& failure) {
            return failure.code;
        }
        return FailureCode{};
    }

    TempDir dir;
    std::string oldPath;
};

TEST_F(SpoolerPrinterTest, TheListingBytesReachLpExactly) {
    InstallSpooler("lp", "echo \"$@\" > " + (dir.path() / "args").string() + "\n" + Job("job"));
    InstallSpooler("lpr", Job("wrong"));
    UsePath(Bin() + ":/usr/bin:/bin");

    FakePlatform platform;
    platform.useSpooler = true;
    Channels& files = platform.Files();
    files.OpenOutput(2, "LPT1");
    std::string expected = "\r\n\r\n";
    files.EndLine(2);
    files.EndLine(2);
    for (int row = 0; row < 5000; ++row) {  // more than one pipe buffer
        files.Write(2, "TAV V.2.0/US");
        // The title has 12 characters, so the tab adds 7 blanks and T# begins in column 20.
        files.Output(2).Tab(20);
        files.WriteLine(2, "T#: " + std::to_string(row) + " \xc4\xc4");
        expected += "TAV V.2.0/US       T#: " + std::to_string(row) + " \xc4\xc4\r\n";
    }
    files.Close(2);
    EXPECT_EQ(dir.ReadFile("job"), expected);
    EXPECT_EQ(dir.ReadFile("args"), "-s\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "wrong"));
}

TEST_F(SpoolerPrinterTest, LprServesWhenThereIsNoLp) {
    InstallSpooler("lpr", Job("job"));
    UsePath(Bin() + ":/usr/bin:/bin");
    EXPECT_EQ(FailureOfPrinting("page\r\n"), FailureCode{});
    EXPECT_EQ(dir.ReadFile("job"), "page\r\n");
}

TEST_F(SpoolerPrinterTest, NoSpoolerOrAFailingOneIsDeviceNotReady) {
    // Only the empty bin directory is searched, so an lp installed on the system is not found.
    UsePath(Bin());
    EXPECT_EQ(FailureOfPrinting("x"), FailureCode::DeviceNotReady);

    InstallSpooler("lp", "exit 3\n");
    UsePath(Bin() + ":/usr/bin:/bin");
    // So little text may fit in the pipe without being read; then only the exit status 3 tells of
    // the failure.
    EXPECT_EQ(FailureOfPrinting("x\r\n"), FailureCode::DeviceNotReady);
    // One that quits without reading: the writes meet a closed pipe, not a signal.
    EXPECT_EQ(FailureOfPrinting(std::string(4 << 20, 'x')), FailureCode::DeviceNotReady);
}

}  // namespace
}  // namespace tav
