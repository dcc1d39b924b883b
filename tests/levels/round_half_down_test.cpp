/*
 * Checks that exact halves go toward minus infinity, so -2.5 gives -3, and other values to the
 * nearest whole number.
 */
#include "levels/round_half_down.h"

#include <gtest/gtest.h>

TEST(RoundHalfDown, HalvesGoDownOthersToNearest) {
    struct Case {
        double in;
        long long out;
    } cases[] = {{2.5, 2},  {2.51, 3}, {-2.5, -3},  {2.49, 2},  {0, 0},
                 {-0.4, 0}, {7, 7},    {-2.51, -3}, {-2.49, -2}};
    for (const auto& c : cases) EXPECT_EQ(levels::roundHalfDown(c.in), c.out) << c.in;
}
