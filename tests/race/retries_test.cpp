// The retries learn from where each try of a race was lost.
#include "tests/autopilot/retries.h"

#include <gtest/gtest.h>

using race::testing::Caution;
using race::testing::Retries;

TEST(Retries, AddsOneCautionBeforeWhereTheTryWasLost) {
    Retries r;
    ASSERT_TRUE(r.next());
    EXPECT_TRUE(r.next()->empty()) << "the first try is the plain autopilot";
    r.report(false, 5000, "overturned");

    // Each try that gets no further than the place tries the next caution there...
    const auto first = *r.next();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LT(first[0].fromX, 5000);
    EXPECT_GE(first[0].toX, 5000);
    r.report(false, 5000 + Retries::kPassedPx / 2, "overturned");
    const auto second = *r.next();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);

    // ...one that gets past it keeps its caution, and the next place is learnt on top of it.
    r.report(false, 9000, "overturned");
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

TEST(Retries, AFirstTryThatWinsIsTheLast) {
    Retries r;
    r.report(true, 20000);
    EXPECT_TRUE(r.won());
    EXPECT_FALSE(r.next());
    EXPECT_TRUE(r.best().empty());
}

TEST(Retries, TriesFirstWhatHelpsTheKindOfLoss) {
    // Falling short at a saw or spikes asks for a longer run-up; an overturn, for easing off.
    Retries jump, overturn;
    jump.report(false, 5000, "saw");
    overturn.report(false, 5000, "overturned");
    EXPECT_GT(jump.next()->at(0).backFrames, 0);
    EXPECT_LT(overturn.next()->at(0).capPxS, 1000);
}

TEST(Retries, TakesBackACautionThatOnlyMovedTheLossAhead) {
    Retries r;
    r.report(false, 5000, "overturned");
    const Caution kept = r.next()->at(0);
    r.report(false, 5600, "overturned");  // past the first place, lost just after it
    int tries = 0;
    while (r.next() && r.next()->size() == 2 && tries < 100) {
        r.report(false, 5500, "overturned");  // nothing helps at the second place
        ++tries;
    }
    EXPECT_GT(tries, 3);
    ASSERT_TRUE(r.next());
    const auto back = *r.next();
    ASSERT_EQ(back.size(), 1u) << "back at the first place";
    EXPECT_NE(back[0], kept);
    EXPECT_EQ(r.best(), std::vector<Caution>{kept});
}

TEST(Retries, GivesUpWhenNoCautionGetsPastThePlace) {
    Retries r;
    r.report(false, 5000, "wreck");
    int tries = 0;
    while (r.next() && tries < 100) {
        r.report(false, 4000, "wreck");  // each caution only makes it worse
        ++tries;
    }
    EXPECT_FALSE(r.next());
    EXPECT_GT(tries, 3);
    EXPECT_LT(tries, 100);
    EXPECT_TRUE(r.best().empty()) << "no caution was kept";
    EXPECT_FALSE(r.won());
}
