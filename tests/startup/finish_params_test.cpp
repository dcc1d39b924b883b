/*
 * Checks that the result of a race survives the trip through scene parameters, and that bad
 * parameters read as a loss instead of failing. The first test goes out and back with one set of
 * values, the second feeds fromParams unusable input.
 */
#include <gtest/gtest.h>

#include "startup/finish_params.h"

using startup::FinishParams;

TEST(FinishParams, TravelAsTheResultScenesParametersAndBack) {
    const FinishParams sent{FinishParams::kVictoria, 98765.4, 21150, 20988.5};
    const auto params = sent.toParams();
    // The whole object is compared, so an extra or renamed member fails as well as a wrong value.
    EXPECT_EQ(
        params,
        (engine::SceneParams{
            {"estado", "victoria"}, {"tiempo", 98765.4}, {"distanTot", 21150}, {"distanCon", 20988.5}}));
    const FinishParams back = FinishParams::fromParams(params);
    EXPECT_TRUE(back.won());
    EXPECT_EQ(back.estado, sent.estado);
    EXPECT_EQ(back.tiempo, sent.tiempo);
    EXPECT_EQ(back.distanTot, sent.distanTot);
    EXPECT_EQ(back.distanCon, sent.distanCon);
}

TEST(FinishParams, MissingOrMalformedMembersReadAsALossWithNothingDriven) {
    const engine::SceneParams cases[] = {
        nullptr,
        engine::SceneParams::array({1, 2}),
        {{"estado", 1}, {"tiempo", "fast"}, {"distanTot", nullptr}, {"distanCon", {{"x", 1}}}},
        {{"tiempo", 5000}},
    };
    for (const auto& params : cases) {
        const FinishParams f = FinishParams::fromParams(params);
        EXPECT_FALSE(f.won()) << params;
        EXPECT_EQ(f.distanTot, 0) << params;
        EXPECT_EQ(f.distanCon, 0) << params;
    }
    // A missing outcome does not discard the time that came with it.
    EXPECT_EQ(FinishParams::fromParams({{"tiempo", 5000}}).tiempo, 5000);
    EXPECT_FALSE(FinishParams::fromParams({{"estado", "perdido"}}).won());
}
