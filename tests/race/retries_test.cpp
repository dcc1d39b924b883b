// The retries learn from where each try of a race was lost.
#include "retries.h"

#include <gtest/gtest.h>

using race::testing::Caution;
using race::testing::Retries;

TEST(Retries, AddsOneCautionBeforeWhereTheBestTryWasLost) {
    Retries r;
    ASSERT_TRUE(r.next());
    EXPECT_TRUE(r.next()->empty()) << "the first try is the plain autopilot";
    r.report(false, 5000);

    // Each try that gets no further than the place tries the next caution there...
    const auto first = *r.next();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LT(first[0].fromX, 5000);
    EXPECT_GE(first[0].toX, 5000);
    r.report(false, 5000 + Retries::kPassedPx / 2);
    const auto second = *r.next();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);

    // ...one that gets past it keeps its caution, and the next place is learnt on top of it.
    r.report(false, 9000);
    const auto third = *r.next();
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0], second[0]);
    EXPECT_LT(third[1].fromX, 9000);
    EXPECT_EQ(r.best(), std::vector<Caution>{second[0]});

    // A win ends the tries.
    r.report(true, 20000);
    EXPECT_TRUE(r.won());
    EXPECT_FALSE(r.next());
    EXPECT_EQ(r.best(), third);
}

TEST(Retries, GivesUpWhenNoCautionGetsPastThePlace) {
    Retries r;
    r.report(false, 5000);
    int tries = 0;
    while (r.next() && tries < 100) {
        r.report(false, 4000);  // each caution only makes it worse
        ++tries;
    }
    EXPECT_FALSE(r.next());
    EXPECT_GT(tries, 3);
    EXPECT_LT(tries, 100);
    EXPECT_TRUE(r.best().empty()) << "no caution was kept";
    EXPECT_FALSE(r.won());
}
