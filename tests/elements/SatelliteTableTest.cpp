/*
 * Checks how StoreElementSet moves one record from the table's raw element array into a numbered
 * slot, adding 1900000 to the epoch and leaving the other values unscaled. The tests fill
 * rawElements first, store, then read the slot back; successive stores share that array, so it is
 * filled again before each one. The last test goes on through PrepareDerivedConstants to
 * PropagateSatellite, to show that a stored record yields the expected look angles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "elements/SatelliteTable.h"
#include "orbit/Calendar.h"
#include "orbit/Propagator.h"

namespace tav {
namespace {

// Raw entries 1 to 9 become base + index, so a stored value tells which entry it came from: with
// base 100, entry 2, the inclination, is 102. Entry 0 and those above 9 stay as they were.
void Fill(SatelliteTable& table, double base) {
    for (int i = 1; i <= 9; ++i) {
        table.rawElements[static_cast<std::size_t>(i)] = base + i;
    }
}

// A fresh table holds nothing to predict, and its first and last slot each
// take a record without touching their neighbours.
TEST(SatelliteTableTest, StartsEmptyAndStoresIntoItsFirstAndLastSlot) {
    auto table = std::make_unique<SatelliteTable>();
    EXPECT_EQ(table->satCount, 0);
    for (const ElementSet& set : table->slots) EXPECT_FALSE(set.predictable);
    for (const int slot : {1, kTableSlots - 1}) {
        Fill(*table, 10.0 * slot);
        StoreElementSet(*table, slot);
        EXPECT_EQ(table->slots[static_cast<std::size_t>(slot)].inclination, 10.0 * slot + 2);
    }
    // Slots 0 and 2 border slot 1, and kTableSlots - 2 borders the last slot; an epoch still at
    // 0.0 shows that no record reached them.
    EXPECT_EQ(table->slots[0].epoch, 0.0);
    EXPECT_EQ(table->slots[2].epoch, 0.0);
    EXPECT_EQ(table->slots[static_cast<std::size_t>(kTableSlots - 2)].epoch, 0.0);
}

TEST(StoreElementSetTest, WritesTheRecordIntoTheSlotOnly) {
    auto table = std::make_unique<SatelliteTable>();
    table->slots[7].satName = "AO-13";
    table->rawElements = {0,     93123.5,   57.0,         100.0, 0.72, 200.0, 10.0,
                          2.097, -0.000001, 12345.678901, 0,     0,    0};
    StoreElementSet(*table, 7);

    const ElementSet& set = table->slots[7];
    EXPECT_EQ(set.satName, "AO-13");  // the reader writes the name
    EXPECT_EQ(set.epoch, 1993123.5);
    EXPECT_EQ(set.inclination, 57.0);
    EXPECT_EQ(set.raan, 100.0);
    EXPECT_EQ(set.eccentricity, 0.72);
    EXPECT_EQ(set.argPerigee, 200.0);
    EXPECT_EQ(set.meanAnomaly, 10.0);
    EXPECT_EQ(set.meanMotion, 2.097);
    EXPECT_EQ(set.decayRate, -0.000001);
    EXPECT_EQ(set.epochRev, 12345.678901f);
    // The revolution is held as a float, whose nearest value here is 12345.6787109375, so widening
    // it back cannot give the double that went in.
    EXPECT_NE(static_cast<double>(set.epochRev), 12345.678901);

    for (int other : {0, 6, 8, 320}) {
        EXPECT_EQ(table->slots[static_cast<std::size_t>(other)].epoch, 0.0) << other;
    }
}

TEST(StoreElementSetTest, ValuesAreStoredWithoutRangeCheck) {
    auto table = std::make_unique<SatelliteTable>();
    table->rawElements = {0, 1005.5, 400.0, -720.0, 1.5, 361.0, 999.0, 0.0, 3.0, 0, 0, 0, 0};
    StoreElementSet(*table, 1);
    const ElementSet& set = table->slots[1];
    EXPECT_EQ(set.epoch, 1901005.5);  // year 01: only its reading as a date gives 2001
    EXPECT_EQ(DayNumberFromEpoch(set.epoch), DayNumberFromDate(5, 1, 2001) + 0.5);
    EXPECT_EQ(set.inclination, 400.0);
    EXPECT_EQ(set.eccentricity, 1.5);
    EXPECT_EQ(set.meanMotion, 0.0);
}

TEST(StoreElementSetTest, SmallerLoadLeavesHigherSlotsAlone) {
    auto table = std::make_unique<SatelliteTable>();
    for (int slot = 1; slot <= 5; ++slot) {
        Fill(*table, 100.0 * slot);
        StoreElementSet(*table, slot);
    }
    for (int slot = 1; slot <= 2; ++slot) {
        Fill(*table, -1.0);
        StoreElementSet(*table, slot);
    }
    // Slot 2 has the second load's -1 + 2 = 1, while slot 3 keeps 300 + 2 from the first.
    EXPECT_EQ(table->slots[2].inclination, 1.0);
    EXPECT_EQ(table->slots[3].inclination, 302.0);
    EXPECT_EQ(table->slots[5].epoch, 500.0 + 1.0 + 1900000.0);
}

TEST(StoreElementSetTest, StoredRecordPropagatesLikeTheExample) {
    auto table = std::make_unique<SatelliteTable>();
    ElementSet& set = table->slots[1];
    set.satName = "TESTSAT";
    table->rawElements = {0, 93123.5, 98.6, 200.0, 0.0012, 90.0, 270.0, 14.2, 0.0, 1234.0, 0, 0, 0};
    StoreElementSet(*table, 1);
    // The derived constants come from the stored elements, so this must follow the store; set
    // refers to the slot itself and sees both steps.
    PrepareDerivedConstants(set);
    ASSERT_TRUE(set.predictable);
    LookAngles look = PropagateSatellite(set, 5602.44, 0.0, Qth{8.9f, 51.9f});
    EXPECT_NEAR(look.elevation, 50.9201, 1e-4);
    EXPECT_NEAR(look.azimuth, 27.9154, 1e-4);
}

}  // namespace
}  // namespace tav
