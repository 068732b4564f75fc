/*
 * Checks which satellites and passes a filter lets through, and the warnings given when element
 * sets are old or carry an unusable epoch. Filter tests set one condition at a time on a
 * PassFilter whose other members let everything through. Age tests choose a start time against the
 * fixture's two epochs, 20 January 12:00 and 25 January 00:00, and compare the warning text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "export/ElementAge.h"
#include "export/ExportFixture.h"
#include "export/PassFilters.h"

namespace tav {
namespace {

TEST(PassFiltersTest, PatternsMatchLikeAShellInEitherCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A pattern has to cover the whole name, so ISS alone does not match and a trailing x breaks
    // A*B*C. A star may stand for nothing, a question mark takes exactly one character. The last
    // case has no b to find: a matcher that retries every split between the stars would take very
    // long over it.
    const Case cases[] = {
        {"ISS*", "ISS (ZARYA)", true},
        {"iss*", "ISS (ZARYA)", true},
        {"*zarya*", "ISS (ZARYA)", true},
        {"ISS", "ISS (ZARYA)", false},
        {"NOAA 1?", "NOAA 15", true},
        {"NOAA 1?", "NOAA 1", false},
        {"*", "", true},
        {"?", "", false},
        {"A*B*C", "AxxBxxC", true},
        {"A*B*C", "AxxBxxCx", false},
        {"**x", "abx", true},
        {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    }
}

TEST(PassFiltersTest, SatellitesByPatternOrCatalogueNumber) {
    ExportFixture fixture;
    const ElementSet& iss = fixture.table.slots[1];
    const ElementSet& odd = fixture.table.slots[2];
    PassFilter filter;
    // An empty list selects every satellite; with entries, one match is enough.
    EXPECT_TRUE(SatelliteSelected(filter, iss));
    filter.satellites = {"25544"};
    EXPECT_TRUE(SatelliteSelected(filter, iss));
    EXPECT_FALSE(SatelliteSelected(filter, odd));
    // Leading zeros do not count in a catalogue number, but the rest has to agree in full: 2554 is
    // no prefix search.
    filter.satellites = {"025544"};
    EXPECT_TRUE(SatelliteSelected(filter, iss));
    filter.satellites = {"2554"};
    EXPECT_FALSE(SatelliteSelected(filter, iss));
    filter.satellites = {"nothing", "foo*"};
    EXPECT_FALSE(SatelliteSelected(filter, iss));
    EXPECT_TRUE(SatelliteSelected(filter, odd));
}

TEST(PassFiltersTest, TimeOfDayWindowsIncludeBothEndsAndMayRunOverMidnight) {
    // The form is strict: two digits for each hour and minute, hours to 23, minutes to 59 and a
    // hyphen between the times.
    EXPECT_FALSE(ParseDayWindow("22:00-6:00"));
    EXPECT_FALSE(ParseDayWindow("24:00-06:00"));
    EXPECT_FALSE(ParseDayWindow("22:00 06:00"));
    EXPECT_FALSE(ParseDayWindow("22:60-06:00"));
    const auto night = ParseDayWindow("22:00-06:00");
    ASSERT_TRUE(night);
    // The start, minute 1320, lies after the end, 360, so the window is the minutes from 1320 on
    // together with those up to 360. Both ends belong to it; 361 and 1319 are the first minutes
    // outside.
    for (int minute : {22 * 60, 23 * 60 + 59, 0, 6 * 60}) EXPECT_TRUE(InDayWindow(*night, minute));
    for (int minute : {6 * 60 + 1, 12 * 60, 21 * 60 + 59})
        EXPECT_FALSE(InDayWindow(*night, minute));
    const auto noon = ParseDayWindow("11:30-12:30");
    ASSERT_TRUE(noon);
    EXPECT_TRUE(InDayWindow(*noon, 12 * 60));
    // Here the start comes before the end, 690 to 750, and only the minutes between them count.
    EXPECT_FALSE(InDayWindow(*noon, 0));
}

TEST(PassFiltersTest, PassesByElevationAndAosMinute) {
    ExportFixture fixture;
    const ElementSet& iss = fixture.table.slots[1];
    PassFilter filter;
    // At the one decimal shown: what shows as the lowest elevation asked for is kept.
    const struct {
        double lowest, maxElevation;
        bool kept;
    } cases[] = {{10.0, 10.0, true},  {10.0, 9.96, true},  {10.0, 9.94, false},
                 {20.0, 19.96, true}, {45.3, 45.26, true}, {45.3, 45.24, false},
                 {0.0, 0.0, true},    {89.9, 89.96, true}};
    for (const auto& c : cases) {
        filter.minElevation = c.lowest;
        // No day window is set yet, so the AOS minute 0 plays no part.
        EXPECT_EQ(PassSelected(filter, iss, c.maxElevation, 0), c.kept)
            << c.lowest << " " << c.maxElevation;
    }
    // The loop leaves the limit at 89.9, which would reject the 50 degree passes below whatever
    // their time.
    filter.minElevation = 10.0;
    filter.between = ParseDayWindow("22:00-06:00");
    EXPECT_TRUE(PassSelected(filter, iss, 50.0, 23 * 60));
    EXPECT_FALSE(PassSelected(filter, iss, 50.0, 12 * 60));
}

TEST(ElementAgeTest, OneWarningForSetsFarFromTheStartAndNoneForFreshOnes) {
    ExportFixture fixture;
    PassFilter all;
    // A day after the newest epoch, 14 days allowed: nothing to say.
    EXPECT_FALSE(ElementAgeWarning(fixture.table, all, At(26, 0, 0, 0), 14.0));
    // In 2026 both are far off; the oldest is named.
    const double later = kJan20 + 3256.0;
    // The distances are 3256 - 0.5 = 3255.5 and 3256 - 5 = 3251 days; the text cuts them to whole
    // days.
    const auto warning = ElementAgeWarning(fixture.table, all, later, 14.0);
    ASSERT_TRUE(warning);
    EXPECT_EQ(*warning,
              "tav-list: 2 of 2 element sets are 3251 to 3255 days from the start (oldest: ISS "
              "(ZARYA)); their passes can be far off: get current elements");
    // A limit of 0 days turns the warning off, it does not mean that every set is too old.
    EXPECT_FALSE(ElementAgeWarning(fixture.table, all, later, 0.0));
    // Only the listed sets count, and an epoch after the start is as far off.
    PassFilter onlyIss;
    onlyIss.satellites = {"ISS*"};
    // The ISS epoch is 30.5 days after this start; the distance counts without its sign.
    EXPECT_EQ(*ElementAgeWarning(fixture.table, onlyIss, kJan20 - 30.0, 14.0),
              "tav-list: 1 of 1 element set is 30 days from the start (oldest: ISS (ZARYA)); "
              "their passes can be far off: get current elements");
    // A track lists only the sets its pattern matches.
    EXPECT_EQ(ElementAgeWarning(fixture.table, all, later, 14.0, "foo*")->substr(0, 25),
              "tav-list: 1 of 1 element ");
    // The age itself keeps its sign: a time five days before the epoch gives -5.
    EXPECT_NEAR(ElementAgeDays(fixture.table.slots[2], At(20, 0, 0, 0)), -5.0, 1e-9);
}

// An epoch such as the AMSAT record "1d020.92882759" gives is no date: said so, never a number.
TEST(ElementAgeTest, AnEpochThatIsNoDateIsSaidSo) {
    ExportFixture fixture;
    // An epoch such as 1918020.5 reads as year 18, day 20, noon; 1918400.5 would be day 400, which
    // no year has.
    for (const double epoch : {1.0e22, 1900000.0 + 2.0e5, 1918400.5, -1.0}) {
        fixture.table.slots[2].epoch = epoch;
        EXPECT_FALSE(EpochIsDate(fixture.table.slots[2])) << epoch;
        // NaN marks the missing age. It compares false with any limit, so callers have to test for
        // it.
        EXPECT_TRUE(std::isnan(ElementAgeDays(fixture.table.slots[2], kJan20)));
        // The ISS set is only half a day old at this start, so the bad epoch is the sole reason
        // for a warning.
        const auto warning = ElementAgeWarning(fixture.table, PassFilter{}, At(21, 0, 0, 0), 14.0);
        ASSERT_TRUE(warning);
        EXPECT_EQ(*warning,
                  "tav-list: 1 of 2 element set has an epoch that is no date (first: FOO, "
                  "\"BAR\"); their passes cannot be trusted");
        // The fixture described its elements with the good epoch, so this has to run again. The
        // count stays 1 through all rounds on the same context: it starts afresh and does not add
        // up.
        DescribeElements(fixture.context, fixture.table);
        EXPECT_EQ(fixture.context.setsDated, 1);
        // With only the ISS set dated, its epoch is both the oldest and the newest.
        EXPECT_EQ(fixture.context.oldestEpochUtc, fixture.context.newestEpochUtc);
    }
    EXPECT_TRUE(EpochIsDate(fixture.table.slots[1]));
}

}  // namespace
}  // namespace tav
