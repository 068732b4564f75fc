// The UID of a real pass through the whole road from the search to the calendar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/RealSets.h"
#include "run/PassOutput.h"

namespace tav {
namespace {

// Three windows that cut the same ISS pass (at its AOS, its TCA, before its LOS) and one that
// holds it give one UID, and the event its own AOS.
TEST(IcsTest, EveryWindowOverAPassGivesItOneUid) {
    const SatelliteTable& table = RealTable("real_tle_50.txt");
    ExportRequest request;
    request.format = OutputFormat::Ics;
    request.filter.satellites = {"ISS (ZARYA)"};
    request.context.observer = ObserverAt(Qth{8.9f, 51.9f});
    // The ISS pass of 20-01-2018 from 21:29:02 to 21:39:23 UTC, TCA 21:34:12 (listing model).
    const double aos = kJan20 + (21 * 3600 + 29 * 60 + 2) * kSecond;
    const double los = kJan20 + (21 * 3600 + 39 * 60 + 23) * kSecond;
    const double starts[] = {aos - 60 * kSecond, aos + 60 * kSecond, aos + 310 * kSecond,
                             los - 30 * kSecond};
    std::vector<std::string> uids;
    for (const double start : starts) {
        request.context.startUtc = start;
        request.context.endUtc = start + 0.5;
        const std::string ics = PrecisePassOutput(table, request);
        const std::size_t at = ics.find("\r\nUID:");
        ASSERT_NE(at, std::string::npos) << start;
        uids.push_back(ics.substr(at + 6, ics.find("\r\n", at + 2) - at - 6));
        EXPECT_NE(ics.find("DTSTART:20180120T212902Z"), std::string::npos) << "its own AOS";
    }
    for (const std::string& uid : uids) EXPECT_EQ(uid, uids[0]);
    EXPECT_EQ(uids[0], "cat25544-20180120T2130Z@tav-list");
}

}  // namespace
}  // namespace tav
