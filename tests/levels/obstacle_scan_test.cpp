/*
 * Checks how obstacles are found from heights alone: certain heights are codes, and a long enough
 * run of one code places an obstacle at each step it covers. The race and the editor share these
 * rules but differ in the order of two tests, and the race scan also rewrites the profile at
 * bridges while it runs. Profiles are therefore copied before a race scan. Where the ends of the
 * list matter, padRaceProfile has to be called before that scan, as the race does.
 */
#include "levels/obstacle_scan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using levels::Obstacle;
using levels::ObstacleKind;
using levels::perfil;
using levels::ScanMode;

// A profile with the given heights at x = 0, 100, 200, ...
perfil heights(const std::vector<double>& y) {
    // Point number i + 1 stands at index i; steps and points in the tests below are numbered from
    // 1.
    perfil p;
    for (std::size_t i = 0; i < y.size(); ++i) p.x.push_back(100.0 * static_cast<double>(i));
    p.y = y;
    return p;
}

// Keeps the order in which the scan found them, so comparing lists also checks that order.
std::vector<int> steps(const std::vector<Obstacle>& found) {
    std::vector<int> s;
    for (const auto& o : found) s.push_back(o.step);
    return s;
}

TEST(ObstacleScan, RunArithmeticOfPairsAndTriples) {
    // A run of k points gives k - 1 obstacles for kinds that need a pair and k - 2 for kinds that
    // need three. Five torpedo points at 3 to 7 fire at steps 4 to 7, the second point of each
    // pair. Four saw points at 3 to 6 fire at 4 and 5, the middle of each triple.
    struct Case {
        const char* name;
        std::vector<double> y;
        ObstacleKind kind;
        std::vector<int> steps;  // the same in both modes: the runs lie away from the ends
    } cases[] = {
        {"five torpedo points",
         {480, 480, 450, 450, 450, 450, 450, 480, 480, 480, 480},
         ObstacleKind::Torpedo,
         {4, 5, 6, 7}},
        {"two saw points", {480, 480, 500, 500, 480, 480, 480, 480}, ObstacleKind::Saw, {}},
        {"three saw points", {480, 480, 500, 500, 500, 480, 480, 480, 480}, ObstacleKind::Saw, {4}},
        {"four saw points", {480, 480, 500, 500, 500, 500, 480, 480, 480, 480}, ObstacleKind::Saw, {4, 5}},
        {"single torpedo point", {480, 480, 450, 480, 480, 480}, ObstacleKind::Torpedo, {}},
        {"single seesaw point", {480, 480, 600, 480, 480, 480}, ObstacleKind::Seesaw, {}},
        {"pair of castle points", {480, 480, 440, 440, 480, 480, 480}, ObstacleKind::Castle, {}},
        {"drawbridge pair", {480, 480, 620, 620, 480, 480, 480}, ObstacleKind::Drawbridge, {4}},
        {"three eruption points",
         {480, 480, 590, 590, 590, 480, 480, 480, 480},
         ObstacleKind::Eruption,
         {4, 5}},
    };
    for (const auto& c : cases) {
        for (ScanMode mode : {ScanMode::Race, ScanMode::Editor}) {
            // A fresh profile for each mode, because the race scan may change the one it is given.
            perfil p = heights(c.y);
            const auto found = levels::scanObstacles(p, mode);
            EXPECT_EQ(steps(found), c.steps) << c.name;
            for (const auto& o : found) {
                EXPECT_EQ(o.kind, c.kind) << c.name;
                // An obstacle's code must be the height that placed it.
                EXPECT_EQ(o.code, levels::obstacleCode(c.kind)) << c.name;
            }
        }
    }
}

TEST(ObstacleScan, BridgesAnchorAroundThePairAndTheRaceRewritesThem) {
    // Points 4..6 at 700: a = 4.
    const perfil stored = heights({480, 480, 470, 700, 700, 700, 460, 480, 480, 480});
    // The race scan works on a copy, so the stored heights are still there for the editor scan
    // below.
    perfil race = stored;
    std::vector<std::vector<double>> seenAtCall;
    // The callback copies the heights at the moment each obstacle is reported, which shows how far
    // the rewriting has got.
    const auto found = levels::scanObstacles(
        race, ScanMode::Race, [&](const Obstacle&, const perfil& now) { seenAtCall.push_back(now.y); });
    // Three points at 700 make two overlapping pairs, 4-5 and 5-6. The last two numbers of each
    // row are the points just outside the pair: 3 and 6, then 4 and 7.
    const std::vector<Obstacle> expected{{ObstacleKind::Bridge, 700, 4, 3, 6},
                                         {ObstacleKind::Bridge, 700, 5, 4, 7}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(levels::scanObstacles(stored), expected);

    // Points a and a + 1 take the height of a - 1, point a + 2 that of a + 3.
    EXPECT_EQ(race.y, (std::vector<double>{480, 480, 470, 470, 470, 460, 460, 480, 480, 480}));
    // Each builder already sees its own pair rewritten: the first pair took 470 and the 700 of
    // point 6, which the second bridge then replaces.
    ASSERT_EQ(seenAtCall.size(), 2u);
    // Indexes 3 and 4 are points 4 and 5.
    EXPECT_EQ(seenAtCall[0][3], 470);
    EXPECT_EQ(seenAtCall[0][4], 700);
    EXPECT_EQ(seenAtCall[1][4], 470);
    EXPECT_EQ(seenAtCall[1][5], 460);
}

TEST(ObstacleScan, RewrittenBridgeLengthensNeighbouringRunsInTheRaceOnly) {
    // A rewritten bridge point takes its outer neighbour's height. In the first case point 4
    // becomes 550 like point 3, and the two now make a spike pair. In the third, point 5 becomes
    // 500 and completes three saw points with 6 and 7. The editor leaves the heights alone and
    // finds only the bridge.
    struct Case {
        const char* name;
        std::vector<double> y;
        std::size_t race;
        std::size_t editor;
    } cases[] = {
        {"single spike point before the pair", {480, 480, 550, 700, 700, 480, 480, 480, 480}, 2, 1},
        {"single spike point after the pair", {480, 480, 480, 700, 700, 550, 480, 480, 480}, 2, 1},
        {"two saw points after the pair", {480, 480, 480, 700, 700, 500, 500, 480, 480, 480}, 2, 1},
        {"plain neighbours", {480, 480, 480, 700, 700, 480, 480, 480, 480}, 1, 1},
    };
    for (const auto& c : cases) {
        perfil p = heights(c.y);
        EXPECT_EQ(levels::scanObstacles(p, ScanMode::Race).size(), c.race) << c.name;
        EXPECT_EQ(levels::scanObstacles(heights(c.y)).size(), c.editor) << c.name;
    }
}

TEST(ObstacleScan, EndsOfTheListPaddedInTheRaceBareInTheEditor) {
    // Steps run from 2 to n - 2. Padding turns a pair on points 1 and 2 into thirteen equal
    // points, which fire at steps 2 to 13, twelve times. A pair on the last two of 8 points
    // becomes points 18 to 30 of 30 and fires at 19 to 28, ten times.
    struct Case {
        const char* name;
        std::vector<double> y;
        std::size_t race;
        std::size_t editor;
    } cases[] = {
        {"pair on points 1 and 2", {450, 450, 480, 480, 480, 480, 480, 480}, 12, 1},
        {"pair on the last two points", {480, 480, 480, 480, 480, 480, 450, 450}, 10, 0},
        {"pair on points n - 2 and n - 1", {480, 480, 480, 480, 480, 450, 450, 480}, 1, 0},
        // Thirteen 700s from padded point 1: the bridge fires at steps 2 to 12; pair 1-2 is never tested.
        {"bridge on points 1 and 2", {700, 700, 480, 480, 480, 480, 480, 480}, 11, 0},
    };
    for (const auto& c : cases) {
        perfil race = heights(c.y);
        levels::padRaceProfile(race);
        EXPECT_EQ(levels::scanObstacles(race, ScanMode::Race).size(), c.race) << c.name;
        EXPECT_EQ(levels::scanObstacles(heights(c.y)).size(), c.editor) << c.name;
    }
}

TEST(ObstacleScan, ShortListsHaveNoStep) {
    // With fewer than four points, n - 2 is below the first step, 2, so nothing is tested.
    for (std::size_t n = 0; n < 4; ++n) {
        perfil p = heights(std::vector<double>(n, 450));
        EXPECT_TRUE(levels::scanObstacles(p, ScanMode::Race).empty()) << n;
    }
    // Four points leave just step 2, so four torpedo heights place one torpedo.
    perfil four = heights({450, 450, 450, 450});
    EXPECT_EQ(levels::scanObstacles(four, ScanMode::Race).size(), 1u);
}

TEST(ObstacleScan, EditorTestsTheSawBeforeTheBollard) {
    const auto race = levels::scanOrder(ScanMode::Race);
    const auto editor = levels::scanOrder(ScanMode::Editor);
    ASSERT_EQ(race.size(), 14u);
    ASSERT_EQ(editor.size(), 14u);
    for (std::size_t i = 0; i < race.size(); ++i) {
        // Only places 5 and 6 may differ between the two orders; they are checked one by one
        // below.
        if (i == 5 || i == 6) continue;
        EXPECT_EQ(race[i], editor[i]) << i;
    }
    EXPECT_EQ(race[5], ObstacleKind::Bollard);
    EXPECT_EQ(race[6], ObstacleKind::Saw);
    EXPECT_EQ(editor[5], ObstacleKind::Saw);
    EXPECT_EQ(editor[6], ObstacleKind::Bollard);
    // Every kind's code must lead back to the same kind.
    for (ObstacleKind k : race) EXPECT_EQ(levels::obstacleKindForCode(levels::obstacleCode(k)), k);
    // 480 is no code, which is why these tests use it for plain ground.
    EXPECT_FALSE(levels::obstacleKindForCode(480).has_value());
}

TEST(PadRaceProfile, ElevenCopiesEachSideAt248Px) {
    // The copies repeat the end heights, and their x goes on outward in steps of 248: eleven steps
    // before 0 reach -2728, and the 3 points become 25.
    perfil p{{0, 100, 250}, {500, 480, 300}};
    levels::padRaceProfile(p);
    ASSERT_EQ(p.x.size(), 25u);
    EXPECT_EQ(p.x.front(), -2728);
    EXPECT_EQ(p.x[10], -248);
    EXPECT_EQ(p.x[11], 0);
    EXPECT_EQ(p.x[24], 250 + 2728);
    EXPECT_EQ(p.y.front(), 500);
    EXPECT_EQ(p.y.back(), 300);
    EXPECT_EQ(p.x[23], 250 + 2480);  // the race's course length
}

}  // namespace
