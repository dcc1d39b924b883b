/*
 * Checks how the device's model name, screen size and simulator mark become the flags the game
 * reads.
 */
#include "startup/device.h"

#include <gtest/gtest.h>

using startup::DeviceFlags;
using startup::deviceFlags;
using startup::DeviceInfo;

// Each row gives a model and its six expected flags. In these rows a model that is not Apple's
// counts as Android, and isGoogle is set for the Android models that are neither Kindle nor Nook,
// which is why the Linux desktop has it.
TEST(DeviceFlags, ModelNamesDecideThePlatformFlags) {
    struct Case {
        const char* model;
        bool apple, ipad, android, google, kindle, nook;
    } cases[] = {
        {"iPad7,5", true, true, false, false, false, false},
        {"iPhone12,1", true, false, false, false, false, false},
        {"KFTHWI", false, false, true, false, true, false},
        {"Kindle Fire", false, false, true, false, true, false},
        {"WFJWI", false, false, true, false, true, false},
        {"BNTV600", false, false, true, false, false, true},
        {"Nook HD", false, false, true, false, false, true},
        {"Linux desktop", false, false, true, true, false, false},
        {"Kindle Fire HD", false, false, true, true, false, false},  // only the exact name counts
    };
    for (const auto& c : cases) {
        const DeviceFlags f = deviceFlags({c.model, false, 1080, 1920});
        EXPECT_EQ(f.isApple, c.apple) << c.model;
        EXPECT_EQ(f.is_iPad, c.ipad) << c.model;
        EXPECT_EQ(f.isAndroid, c.android) << c.model;
        EXPECT_EQ(f.isGoogle, c.google) << c.model;
        EXPECT_EQ(f.isKindleFire, c.kindle) << c.model;
        EXPECT_EQ(f.isNook, c.nook) << c.model;
    }
}

// Tall compares height with width: 1500 / 1000 is exactly 1.5 and does not count, 1501 / 1000
// does, and the landscape 640 / 1136 is far below.
TEST(DeviceFlags, TallOnlyAboveOneAndAHalfAndSimulatorFromTheEnvironment) {
    EXPECT_FALSE(deviceFlags({"x", false, 1000, 1500}).isTall);
    EXPECT_TRUE(deviceFlags({"x", false, 1000, 1501}).isTall);
    EXPECT_FALSE(deviceFlags({"x", false, 1136, 640}).isTall);
    EXPECT_TRUE(deviceFlags({"x", true, 1136, 640}).isSimulator);
    EXPECT_FALSE(deviceFlags({"x", false, 1136, 640}).isSimulator);
}
