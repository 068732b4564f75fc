// tav-list with several stations and no --shared: every station's passes in one run, each
// tagged with its station, in AOS order with ties in the stations' order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "export/CsvReader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tav {
namespace {

class ManyStationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "config" / "tav");
        // Two masks unlike each other, at two places; a flat one beside the first.
        std::ofstream(dir.path() / "config" / "tav" / "stations")
            << "hill   lat=51.9 lon=8.9 alt=100 mask=0:5,90:12,180:3,270:30\n"
               "vienna lat=48.2 lon=16.4 alt=200 mask=0:10,180:2\n"
               "home   lat=51.9 lon=8.9\n";
        ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
    Outcome Run(const std::string& args) {
        const Outcome run =
            RunTavList(dir.path(), "--utc --start \"21-01-2018 00:00:00\" " + args + " '" +
                                       TAV_TEST_DATA_DIR + "/real_tle_50.txt'");
        EXPECT_EQ(run.status, 0) << args << ": " << run.err;
        return run;
    }
    TempDir dir;
};

// The run of two stations holds exactly each one-station run's rows, the station's name after
// the catalogue number, in each station's own order, merged by AOS.
TEST_F(ManyStationsTest, TheRowsAreEachStationsOwnTaggedAndMergedByAos) {
    const std::vector<Record> many =
        ParseCsv(Run("--station hill --station vienna --format csv --days 2").out);
    ASSERT_FALSE(many.empty());
    std::size_t rows = 0;
    for (const std::string station : {"hill", "vienna"}) {
        const std::vector<Record> own =
            ParseCsv(Run("--station " + station + " --format csv --days 2").out);
        ASSERT_GT(own.size(), 10u) << station;
        Record header = own[0];
        header.insert(header.begin() + 2, "station");
        EXPECT_EQ(many[0], header);
        std::vector<Record> tagged;
        for (const Record& row : many) {
            if (row[2] != station) continue;
            Record untagged = row;
            untagged.erase(untagged.begin() + 2);
            tagged.push_back(untagged);
        }
        EXPECT_EQ(tagged, std::vector<Record>(own.begin() + 1, own.end())) << station;
        rows += own.size() - 1;
    }
    EXPECT_EQ(many.size(), rows + 1);
    // ISO times sort as they read.
    for (std::size_t i = 2; i < many.size(); ++i) EXPECT_LE(many[i - 1][3], many[i][3]) << i;

    // json says the same station for each pass, and names both stations once.
    const auto json =
        nlohmann::json::parse(Run("--station hill --station vienna --format json --days 2").out);
    ASSERT_EQ(json["passes"].size() + 1, many.size());
    for (std::size_t i = 0; i < json["passes"].size(); ++i) {
        EXPECT_EQ(json["passes"][i]["station"], many[i + 1][2]) << i;
    }
    ASSERT_EQ(json["stations"].size(), 2u);
    EXPECT_EQ(json["stations"][1]["name"], "vienna");
    EXPECT_EQ(json["stations"][1]["altitude_m"], 200.0);
    EXPECT_FALSE(json.contains("observer"));
}

// '*' takes the file's stations in its order; the pool's size changes no byte, and every
// calendar event keeps a UID of its own though two stations see the same pass.
TEST_F(ManyStationsTest, EveryStationOnAnyPoolGivesTheSameBytes) {
    for (const std::string format : {"csv", "table", "json"}) {
        const std::string one = Run("--station '*' --days 2 --jobs 1 --format " + format).out;
        EXPECT_EQ(Run("--station '*' --days 2 --jobs 8 --format " + format).out, one) << format;
        EXPECT_EQ(
            Run("--station hill --station vienna --station home --days 2 --format " + format).out,
            one)
            << format;
    }
    const std::string ics = Run("--station '*' --format ics").out;
    std::set<std::string> uids;
    std::size_t events = 0, from = 0;
    while ((from = ics.find("\r\nUID:", from)) != std::string::npos) {
        ++events;
        from += 6;
        uids.insert(ics.substr(from, ics.find("\r\n", from) - from));
    }
    ASSERT_GT(events, 20u);
    EXPECT_EQ(uids.size(), events);
    EXPECT_NE(ics.find("SUMMARY:ISS (ZARYA) from vienna max "), std::string::npos);
    EXPECT_NE(ics.find("Observer vienna: 16.4 E / 48.2 N (JN88ee)"), std::string::npos);
}

// --stats counts each station's searches of the sets, and says so, and the looks that cut the
// passes at the masks: only a run with a mask has them, and they count in the total.
TEST_F(ManyStationsTest, StatsCountEveryStationsSearchesAndTheMasksLooks) {
    const auto figure = [](const std::string& err, const std::string& after) {
        const std::size_t at = err.find(after);
        return at == std::string::npos ? -1L : std::stol(err.substr(at + after.size()));
    };
    long alone = 0;
    for (const std::string station : {"hill", "vienna", "home"}) {
        const std::string err = Run("--station " + station + " --format csv --stats").err;
        alone += figure(err, "sets: ");
        EXPECT_EQ(err.find("mask") != std::string::npos, station != "home") << err;
        EXPECT_EQ(figure(err, "evaluations: "), figure(err, "(search ") +
                                                    figure(err, ", visibility ") +
                                                    std::max(0L, figure(err, ", mask ")))
            << err;
    }
    const std::string err = Run("--station '*' --format csv --stats").err;
    EXPECT_EQ(figure(err, "sets: "), alone) << err;
    EXPECT_NE(err.find(" (searched once for each of 3 stations)\n"), std::string::npos) << err;
    EXPECT_GT(figure(err, ", mask "), 0L) << err;
}

TEST_F(ManyStationsTest, EveryStationSharedIsTheSharedWindowsOfThemAll) {
    const Outcome all = Run("--station '*' --shared --format csv");
    EXPECT_EQ(all.out,
              Run("--station hill --station vienna --station home --shared --format csv").out);
    EXPECT_EQ(all.out.substr(0, all.out.find(",hill_")),
              "satellite,catalog,start_utc,end_utc,duration_s");
}

// The shared windows are searched a set a job: the bytes of one thread for any pool, in every
// format, over days enough for many windows of each set.
TEST_F(ManyStationsTest, SharedWindowsAreTheSameBytesOnAnyPool) {
    for (const char* format : {"csv", "json", "table"}) {
        const std::string args =
            std::string("--station hill --station vienna --shared --days 4 --format ") + format;
        const Outcome one = Run(args + " --jobs 1");
        EXPECT_GT(one.out.size(), 5000u) << format;
        EXPECT_TRUE(one.out == Run(args + " --jobs 8").out) << format;
    }
}

// Thousands of stations times the sets would hold more searches than a run keeps: refused with
// its figures before any output is made.
TEST_F(ManyStationsTest, TooManySearchesAreRefusedBeforeTheOutput) {
    const std::filesystem::path many = dir.path() / "many";
    {
        std::ofstream file(many);
        for (int i = 0; i < 3334; ++i)
            file << "s" << i << " lat=" << i % 80 << " lon=" << i % 170 << "\n";
    }
    const Outcome run = RunTavList(
        dir.path(), "--utc --start \"21-01-2018 00:00:00\" --format csv -o out.csv --stations " +
                        many.string() + " --station '*' '" + TAV_TEST_DATA_DIR + "/real_tle.txt'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("3334 stations x 300 sets are more than 1000000 searches"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.csv"));
}

}  // namespace
}  // namespace tav
