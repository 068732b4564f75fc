/*
 * Checks that the headless platform reports no keys, returns from a pause, and ends a wait for a
 * key with a DeviceNotReady failure instead of blocking.
 */
#include <gtest/gtest.h>

#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"

namespace tav {
namespace {

TEST(HeadlessPlatform, HasNoKeysAndRefusesToWaitForOne) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.InKey(), "");
    EXPECT_FALSE(platform.KeyWaiting());
    platform.Pause(3);  // returns at once
    try {
        platform.WaitKey();
        ADD_FAILURE() << "a key wait returned";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code, FailureCode::DeviceNotReady);
    }
}

}  // namespace
}  // namespace tav
