// The eighty stored levels, as the game ships them: what they must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "levels/level_text_parser.h"
#include "levels/obstacle_scan.h"
#include "levels/world_module.h"

namespace {

using levels::ObstacleKind;
using levels::perfil;

// A count is never negative, so -1 can mark a level whose number of obstacles is not fixed. Tests
// that compare totals skip these two levels, which leaves 78.
constexpr int kFree = -1;  // world 1 level 19 and world 2 level 18: obstacles left free

// What one world must hold. The arrays are indexed by level number less 1. Heights grow downward
// here, so the larger plain limit is the lowest ground.
struct World {
    std::array<int, 20> lastX, points, obstacles;
    int firstYMin, firstYMax, plainMin, plainMax;
};

// Indexed by world number less 1.
const World kWorlds[4] = {
    {{21161, 22185, 23208, 24231, 25254, 26277, 27301, 28324, 29348, 30371,
      31395, 32418, 33442, 34465, 35489, 36513, 37548, 38572, 39596, 40620},
     {431, 373, 439, 481, 425, 452, 483, 524, 442, 591, 464, 568, 519, 568, 607, 491, 651, 535, 750, 681},
     {2, 6, 30, 9, 13, 10, 24, 14, 32, 10, 49, 28, 34, 33, 50, 34, 52, 38, kFree, 37},
     482,
     520,
     181,
     616},
    {{21173, 22185, 23220, 24253, 25268, 26282, 27315, 28346, 29363, 30393,
      31410, 32440, 33458, 34488, 35506, 36523, 37553, 38571, 39589, 40620},
     {295, 313, 358, 389, 348, 331, 408, 407, 480, 500, 507, 547, 556, 608, 648, 307, 305, 798, 366, 324},
     {4, 10, 12, 14, 22, 34, 25, 20, 15, 21, 22, 47, 21, 35, 36, 33, 25, kFree, 23, 24},
     456,
     520,
     197,
     611},
    {{21174, 22185, 23208, 24231, 25254, 26277, 27301, 28324, 29360, 30371,
      31395, 32418, 33454, 34465, 35489, 36525, 37548, 38573, 39596, 40620},
     {302, 234, 239, 261, 262, 273, 280, 298, 436, 544, 335, 334, 361, 359, 357, 395, 389, 631, 412, 422},
     {17, 8, 12, 5, 7, 9, 16, 17, 19, 25, 22, 28, 23, 20, 22, 35, 29, 33, 27, 36},
     486,
     526,
     199,
     617},
    {{21161, 22197, 23208, 24231, 25266, 26277, 27301, 28324, 29348, 30384,
      31407, 32418, 33442, 34465, 35489, 36513, 37548, 38572, 39596, 40620},
     {209, 413, 453, 390, 278, 280, 404, 415, 301, 325, 346, 334, 371, 369, 553, 383, 424, 594, 563, 579},
     {5, 14, 0, 10, 16, 15, 17, 13, 15, 15, 22, 20, 20, 18, 28, 25, 24, 0, 20, 30},
     492,
     528,
     223,
     575},
};

// Objects per kind and world over the 78 fixed levels, with the number of levels holding them;
// kinds in the race's order of tests.
const int kKindTotal[4][14] = {{47, 29, 9, 14, 52, 19, 22, 7, 17, 29, 138, 122, 0, 0},
                               {36, 13, 8, 13, 59, 31, 52, 8, 22, 42, 88, 66, 0, 5},
                               {20, 3, 2, 2, 49, 21, 32, 7, 43, 34, 114, 28, 44, 11},
                               {28, 11, 2, 7, 34, 16, 32, 4, 16, 25, 82, 43, 24, 3}};
// Columns follow the numeric value of ObstacleKind, so the enum and these tables must keep one
// order. Column 12, the eruption, is 0 for worlds 1 and 2, and column 13, the castle, is 0 for
// world 1.
const int kKindLevels[4][14] = {{16, 13, 7, 8, 14, 9, 12, 6, 8, 12, 15, 14, 0, 0},
                                {16, 10, 6, 8, 19, 17, 18, 7, 13, 14, 18, 15, 0, 5},
                                {10, 3, 2, 2, 15, 12, 15, 6, 18, 13, 15, 9, 17, 9},
                                {13, 10, 2, 6, 16, 13, 17, 4, 12, 12, 16, 14, 17, 3}};
// Runs of each code over the 78 fixed levels and the longest in points, in the race's order of tests.
struct CodeRuns {
    // A run counts once here however many obstacles it places, unlike in the totals above.
    int code, runs, longest;
};
// Also indexed by the value of ObstacleKind.
const CodeRuns kRuns[14] = {{700, 131, 2},  {600, 56, 3},   {610, 21, 3}, {630, 36, 3}, {550, 159, 6},
                            {400, 83, 4},   {500, 138, 3},  {620, 26, 2}, {560, 97, 3}, {540, 129, 3},
                            {450, 209, 11}, {350, 165, 10}, {590, 68, 2}, {440, 19, 3}};
// Mean relief of levels 1-5, 6-10, 11-15, 16-20.
const int kRelief[4][4] = {
    {223, 265, 328, 307}, {257, 274, 316, 310}, {352, 305, 311, 302}, {228, 280, 286, 290}};

// Both ends belong to the run. As points count from 1 and vectors from 0, index first - 2 is the
// point just before the run and index last the point just after it; the tests below rely on this.
struct CodedRun {
    int first, last;  // point numbers, from 1
    ObstacleKind kind;
};

// Maximal runs of equal heights at a code value long enough to place an obstacle.
std::vector<CodedRun> codedRuns(const perfil& p) {
    // Heights 480, 450, 450, 480 give one run, points 2 to 3, of torpedo kind. An empty profile
    // gives none. Unlike the scan, which reports every pair or triple, this gives one entry for
    // the whole run.
    std::vector<CodedRun> runs;
    const int n = static_cast<int>(p.y.size());
    for (int i = 0; i < n;) {
        int j = i;
        while (j + 1 < n && p.y[static_cast<std::size_t>(j + 1)] == p.y[static_cast<std::size_t>(i)]) ++j;
        // A run too short for its kind is passed over, so two points at the saw's height count as
        // plain ground.
        if (auto kind = levels::obstacleKindForCode(p.y[static_cast<std::size_t>(i)]);
            kind && j - i + 1 >= levels::obstacleRunLength(*kind))
            runs.push_back({i + 1, j + 1, *kind});
        // Going on behind the run keeps the runs from overlapping and makes each as long as it can
        // be.
        i = j + 1;
    }
    return runs;
}

// Loads all levels once for the whole suite. The tests share them read only and copy a level
// before padding it or giving it to the race scan.
class StoredLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        levels::WorldModules modules(std::string(CRESTLINE_SOURCE_DIR) + "/levels");
        for (int w = 1; w <= 4; ++w)
            for (int n = 1; n <= 20; ++n) s_levels[w - 1][n - 1] = modules.load(w).datosperfil(n);
    }
    // World and level count from 1 and are not checked against 1..4 and 1..20.
    static const perfil& level(int w, int n) { return s_levels[w - 1][n - 1]; }
    static std::array<std::array<perfil, 20>, 4> s_levels;
};

// The static array needs this definition outside the class, and it holds empty profiles until the
// suite is set up.
std::array<std::array<perfil, 20>, 4> StoredLevels::s_levels;

TEST_F(StoredLevels, SizesEndsAndSpacing) {
    for (int w = 1; w <= 4; ++w) {
        const World& t = kWorlds[w - 1];
        for (int n = 1; n <= 20; ++n) {
            // Names the world and level in every failure below, which the plain comparisons would
            // not show.
            SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n));
            const perfil& p = level(w, n);
            // Stops at a wrong size, because the checks below index into both lists.
            ASSERT_EQ(p.x.size(), static_cast<std::size_t>(t.points[static_cast<std::size_t>(n - 1)]));
            ASSERT_EQ(p.y.size(), p.x.size());
            EXPECT_EQ(p.x.front(), 0);
            EXPECT_EQ(p.x.back(), t.lastX[static_cast<std::size_t>(n - 1)]);
            // Level 1 gives 21504 * 66 / 67, about 21183, so its last x must lie between 21160 and
            // 21184. The 20480.0 keeps the whole calculation in floating point.
            const double band = (20480.0 + 1024 * n) * (63 + 3 * n) / (64 + 3 * n);
            EXPECT_GE(p.x.back(), band - 23);
            EXPECT_LE(p.x.back(), band + 1);
            // A least gap of 7 also means that x rises at every point.
            for (std::size_t i = 1; i < p.x.size(); ++i) {
                EXPECT_GE(p.x[i] - p.x[i - 1], 7) << "point " << i + 1;
                EXPECT_LE(p.x[i] - p.x[i - 1], 755) << "point " << i + 1;
            }
            EXPECT_GE(p.y.front(), t.firstYMin);
            EXPECT_LE(p.y.front(), t.firstYMax);
            EXPECT_GE(p.y.back(), 288);
            EXPECT_LE(p.y.back(), 508);
            const double lastGap = p.x.back() - p.x[p.x.size() - 2];
            EXPECT_GE(lastGap, 12);
            EXPECT_LE(lastGap, 41);
        }
    }
    // The two levels with free obstacles still have a fixed number of points.
    EXPECT_EQ(level(1, 19).x.size(), 750u);
    EXPECT_EQ(level(2, 18).x.size(), 798u);
}

TEST_F(StoredLevels, PlainGroundHeightsAndEnds) {
    // Counted over all eighty levels, for the share checked at the end.
    std::size_t plain = 0, low = 0;
    for (int w = 1; w <= 4; ++w) {
        const World& t = kWorlds[w - 1];
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n));
            const perfil& p = level(w, n);
            std::vector<bool> inRun(p.y.size(), false);
            for (const CodedRun& r : codedRuns(p)) {
                // At least two points stand before each run and four after it. Padding then cannot
                // lengthen a run, the scan's steps cover it in both modes, and the tests below can
                // read the neighbours on either side.
                EXPECT_GE(r.first, 3);
                EXPECT_LE(r.last, static_cast<int>(p.y.size()) - 4);
                for (int i = r.first; i <= r.last; ++i) inRun[static_cast<std::size_t>(i - 1)] = true;
            }
            for (std::size_t i = 0; i < p.y.size(); ++i) {
                if (inRun[i]) continue;
                ++plain;
                // Above 540 means low ground, as heights grow downward.
                low += p.y[i] > 540 ? 1 : 0;
                EXPECT_GE(p.y[i], t.plainMin) << "point " << i + 1;
                EXPECT_LE(p.y[i], t.plainMax) << "point " << i + 1;
            }
            // Padding repeats the end heights eleven times, so a code value there would become a
            // run of twelve or more and fill the start or finish with obstacles.
            EXPECT_FALSE(levels::obstacleKindForCode(p.y.front()).has_value());
            EXPECT_FALSE(levels::obstacleKindForCode(p.y.back()).has_value());
        }
    }
    // Less than one in a hundred plain points may lie that low.
    EXPECT_LT(static_cast<double>(low), 0.01 * static_cast<double>(plain));
}

TEST_F(StoredLevels, RaceAndEditorFindTheSameObstacles) {
    for (int w = 1; w <= 4; ++w)
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n));
            const auto editor = levels::scanObstacles(level(w, n));
            // A copy, since both the padding and the race scan change the profile.
            perfil race = level(w, n);
            levels::padRaceProfile(race);
            const auto inRace = levels::scanObstacles(race, levels::ScanMode::Race);
            // Stops on different counts, because the loop below indexes both lists together.
            ASSERT_EQ(inRace.size(), editor.size());
            for (std::size_t i = 0; i < editor.size(); ++i) {
                EXPECT_EQ(inRace[i].kind, editor[i].kind);
                // The points put in front shift every step by the same amount: step 40 in the
                // editor is step 51 in the race.
                EXPECT_EQ(inRace[i].step, editor[i].step + levels::kRacePadPoints);
            }
            const int fixed = kWorlds[w - 1].obstacles[static_cast<std::size_t>(n - 1)];
            if (fixed != kFree) {
                EXPECT_EQ(static_cast<int>(editor.size()), fixed);
            } else {
                EXPECT_GE(editor.size(), 20u);  // in keeping with the levels around it
                EXPECT_LE(editor.size(), 45u);
            }
        }
}

TEST_F(StoredLevels, ObstacleMixPerWorld) {
    for (int w = 1; w <= 4; ++w) {
        // Obstacles per kind, and levels that hold at least one of the kind.
        std::array<int, 14> total{}, levelsHolding{};
        for (int n = 1; n <= 20; ++n) {
            // The mix of the free levels is not fixed, so they would upset the totals.
            if (kWorlds[w - 1].obstacles[static_cast<std::size_t>(n - 1)] == kFree) continue;
            std::array<int, 14> here{};
            // Obstacles are counted, not runs: three torpedo points in a row add two.
            for (const auto& o : levels::scanObstacles(level(w, n))) ++here[static_cast<std::size_t>(o.kind)];
            for (std::size_t k = 0; k < 14; ++k) {
                total[k] += here[k];
                // A level counts once per kind, however many of that kind it holds.
                levelsHolding[k] += here[k] > 0 ? 1 : 0;
            }
        }
        for (std::size_t k = 0; k < 14; ++k) {
            EXPECT_EQ(total[k], kKindTotal[w - 1][k]) << "world " << w << " kind " << k;
            EXPECT_EQ(levelsHolding[k], kKindLevels[w - 1][k]) << "world " << w << " kind " << k;
        }
    }
}

TEST_F(StoredLevels, RunsHaveTheirKindsLengths) {
    for (int w = 1; w <= 4; ++w)
        for (int n = 1; n <= 20; ++n) {
            const perfil& p = level(w, n);
            for (const CodedRun& r : codedRuns(p)) {
                SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n) + " point " +
                             std::to_string(r.first));
                const int k = r.last - r.first + 1;
                // An upper limit that holds for the free levels too; the exact longest runs are
                // checked over the other 78 further down.
                EXPECT_LE(k, kRuns[static_cast<std::size_t>(r.kind)].longest);
                // A third point would place a second bridge overlapping the first.
                if (r.kind == ObstacleKind::Bridge || r.kind == ObstacleKind::Drawbridge) {
                    EXPECT_EQ(k, 2);
                }
                if (r.kind == ObstacleKind::Drawbridge) {  // both leaves hinge at one height
                    EXPECT_EQ(p.y[static_cast<std::size_t>(r.first - 2)],
                              p.y[static_cast<std::size_t>(r.last)]);
                }
                // Every pit kind lies below the ground around it.
                const double around =
                    (p.y[static_cast<std::size_t>(r.first - 2)] + p.y[static_cast<std::size_t>(r.last)]) / 2;
                // Positive means lower than the ground, taken as the mean of the two points beside
                // the run. A bridge at 700 between two points at 524 has the least depth allowed,
                // 176.
                const double depth = levels::obstacleCode(r.kind) - around;
                switch (r.kind) {
                    case ObstacleKind::Bridge:
                        EXPECT_GE(depth, 176);
                        break;
                    case ObstacleKind::Drawbridge:
                        EXPECT_GE(depth, 124);
                        break;
                    case ObstacleKind::Slider:
                    case ObstacleKind::SpringLift:
                    case ObstacleKind::Seesaw:
                    case ObstacleKind::Eruption:
                    case ObstacleKind::BonePit:
                    case ObstacleKind::Spikes:
                    case ObstacleKind::Rocks:
                        EXPECT_GT(depth, 0);
                        break;
                    // The remaining kinds are not held to any depth.
                    default:
                        break;
                }
            }
        }
}

TEST_F(StoredLevels, RunsPerCodeAndTheLongest) {
    // Keyed by code; a code not yet seen starts at 0.
    std::map<int, int> runs, longest;
    for (int w = 1; w <= 4; ++w)
        for (int n = 1; n <= 20; ++n) {
            if (kWorlds[w - 1].obstacles[static_cast<std::size_t>(n - 1)] == kFree) continue;
            for (const CodedRun& r : codedRuns(level(w, n))) {
                const int code = levels::obstacleCode(r.kind);
                ++runs[code];
                longest[code] = std::max(longest[code], r.last - r.first + 1);
            }
        }
    for (const CodeRuns& c : kRuns) {
        // A code that never occurs reads as 0 here and fails the comparison.
        EXPECT_EQ(runs[c.code], c.runs) << "code " << c.code;
        EXPECT_EQ(longest[c.code], c.longest) << "code " << c.code;
    }
}

// The leaves are 264 px long and reach from 6 px above their hinge to 36 px below it; they turn
// up to 30 degrees, free ends rising.
TEST_F(StoredLevels, DrawbridgeHingesStandWideEnoughThatTheLeavesNeverMeet) {
    // A leaf is handled as a box with its hinge as origin: 0 to 264 along it, and from 6 above to
    // 36 below.
    constexpr double kLeafPx = 264, kAbovePx = 6, kBelowPx = 36;
    for (int w = 1; w <= 4; ++w)
        for (int n = 1; n <= 20; ++n) {
            const perfil& p = level(w, n);
            for (const CodedRun& r : codedRuns(p)) {
                if (r.kind != ObstacleKind::Drawbridge) continue;
                SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n) + " point " +
                             std::to_string(r.first));
                // The hinges are the points just before and just after the pair, not the pair
                // itself.
                const auto h1 = static_cast<std::size_t>(r.first - 2), h2 = static_cast<std::size_t>(r.last);
                const double apart = p.x[h2] - p.x[h1];
                EXPECT_GE(apart, 539);
                EXPECT_LE(apart, 818);
                // Each leaf's box turned about its hinge, the left one by -deg, the right by +deg:
                // the least room left between them in x. Level leaves leave the 11 px of hinges
                // 539 px apart; turning, a leaf's lower corner first reaches a little further.
                double room = 1e9;
                // Both leaves turn by the same angle, checked at every whole degree from level to
                // fully raised.
                for (double deg = 0; deg <= 30; deg += 1) {
                    const double c = std::cos(deg * std::numbers::pi / 180),
                                 s = std::sin(deg * std::numbers::pi / 180);
                    double leftReach = -1e9, rightReach = 1e9;
                    for (double along : {0.0, kLeafPx})
                        for (double down : {-kAbovePx, kBelowPx}) {
                            // The x of a turned corner, with down counted positive. For the lower
                            // corner, 264 c + 36 s is largest near 8 degrees, about 266.4 instead
                            // of 264, so hinges 539 px apart leave about 6 px there rather than
                            // 11.
                            leftReach = std::max(leftReach, p.x[h1] + along * c + down * s);
                            rightReach = std::min(rightReach, p.x[h2] - along * c - down * s);
                        }
                    // The least room over all angles counts, since the narrowest moment comes on
                    // the way up and not at either end.
                    room = std::min(room, rightReach - leftReach);
                }
                EXPECT_GT(room, 0);
            }
        }
}

TEST_F(StoredLevels, MostTorpedoesInOneLevelByTheRacesScan) {
    // All eighty levels take part, the two free ones included.
    int most = 0;
    for (int w = 1; w <= 4; ++w)
        for (int n = 1; n <= 20; ++n) {
            perfil race = level(w, n);
            levels::padRaceProfile(race);
            const auto found = levels::scanObstacles(race, levels::ScanMode::Race);
            most =
                std::max(most, static_cast<int>(std::count_if(found.begin(), found.end(), [](const auto& o) {
                             return o.kind == ObstacleKind::Torpedo;
                         })));
        }
    // Torpedoes are counted by pairs, so a long run adds one less than its number of points.
    EXPECT_EQ(most, 21);
}

TEST_F(StoredLevels, HowTheWorldsBringInTheirObstacles) {
    auto kinds = [&](int w, int n) {
        // Only kinds that occur get an entry, so the map's size is the number of different kinds
        // and count tells whether one is present.
        std::map<ObstacleKind, int> k;
        for (const auto& o : levels::scanObstacles(level(w, n))) ++k[o.kind];
        return k;
    };
    using K = ObstacleKind;
    // Compares the whole map, so any further kind or number fails. The two agree with the table's
    // count of 2.
    EXPECT_EQ(kinds(1, 1), (std::map<K, int>{{K::Bridge, 1}, {K::Torpedo, 1}}));
    const auto two = kinds(1, 2);
    EXPECT_EQ(two.size(), 1u);
    EXPECT_TRUE(two.count(K::Torpedo));
    const auto three = kinds(1, 3);
    EXPECT_EQ(three.size(), 2u);
    EXPECT_TRUE(three.count(K::Log) && three.count(K::Torpedo));
    for (K k : {K::Seesaw, K::Spikes, K::Rocks}) {
        // These three kinds stay out of levels 1 to 4 and all appear together in level 5.
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(kinds(1, n).count(k)) << n;
        EXPECT_TRUE(kinds(1, 5).count(k));
    }
    // The table has 0 obstacles for both of these levels.
    EXPECT_TRUE(kinds(4, 3).empty());
    EXPECT_TRUE(kinds(4, 18).empty());
    for (int w = 1; w <= 2; ++w)
        for (int n = 1; n <= 20; ++n) EXPECT_FALSE(kinds(w, n).count(K::Eruption)) << w << " " << n;
    for (int n = 1; n <= 20; ++n) EXPECT_FALSE(kinds(1, n).count(K::Castle)) << n;
}

// The best tyres hold about 62 degrees: outside the obstacle runs, no step of plain ground may
// be steeper than 36 degrees, give or take the rounding of the heights.
TEST_F(StoredLevels, PlainGroundIsNoSteeperThanACarCanClimb) {
    // About 0.727, so points 40 px apart may differ by 29 px and the 2 px allowed for rounding, 31
    // in all.
    const double most = std::tan(36 * std::numbers::pi / 180);
    for (int w = 1; w <= 4; ++w)
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n));
            const perfil& p = level(w, n);
            std::vector<bool> inRun(p.y.size(), false);
            for (const CodedRun& r : codedRuns(p))
                for (int i = r.first; i <= r.last; ++i) inRun[static_cast<std::size_t>(i - 1)] = true;
            for (std::size_t i = 1; i < p.y.size(); ++i) {
                // A step with either end in a run is skipped, as the ground may drop sharply into
                // a pit or rise out of it.
                if (inRun[i] || inRun[i - 1]) continue;
                // The absolute value limits climbs and descents alike.
                EXPECT_LE(std::abs(p.y[i] - p.y[i - 1]), most * (p.x[i] - p.x[i - 1]) + 2) << "x " << p.x[i];
            }
        }
}

TEST_F(StoredLevels, OpeningsAndRelief) {
    int wideOpenings = 0;
    for (int w = 1; w <= 4; ++w) {
        // Four blocks of five levels: b = 2 covers levels 11 to 15.
        for (int b = 0; b < 4; ++b) {
            double relief = 0;
            for (int n = 5 * b + 1; n <= 5 * b + 5; ++n) {
                const perfil& p = level(w, n);
                // Obstacle points are left out of the relief, or a bridge at 700 would set the
                // lowest height.
                std::vector<bool> inRun(p.y.size(), false);
                for (const CodedRun& r : codedRuns(p))
                    for (int i = r.first; i <= r.last; ++i) inRun[static_cast<std::size_t>(i - 1)] = true;
                // Start values beyond any height in the levels, so the first plain point replaces
                // both.
                double lo = 1e9, hi = -1e9;
                for (std::size_t i = 0; i < p.y.size(); ++i)
                    if (!inRun[i]) lo = std::min(lo, p.y[i]), hi = std::max(hi, p.y[i]);
                // Each level adds a fifth of its range, which makes the sum the mean of the block.
                relief += (hi - lo) / 5;
            }
            EXPECT_NEAR(relief, kRelief[w - 1][b], 30)
                << "world " << w << " levels " << 5 * b + 1 << "-" << 5 * b + 5;
        }
        for (int n = 1; n <= 20; ++n) {
            if (kWorlds[w - 1].obstacles[static_cast<std::size_t>(n - 1)] == kFree) continue;
            SCOPED_TRACE("world " + std::to_string(w) + " level " + std::to_string(n));
            const perfil& p = level(w, n);
            // The first gap decides between two kinds of opening: closely spaced points 23 to 46
            // px apart, or wide ones from 90 px up.
            const double first = p.x[1] - p.x[0];
            if (first < 90) {
                EXPECT_GE(first, 23);
                EXPECT_LE(first, 46);
                continue;
            }
            ++wideOpenings;
            std::size_t g = 0;
            double lo = p.y[0], hi = p.y[0];
            // Follows the wide gaps from the start, at most eight, and stops at the first one
            // outside 90 to 330. The index stays in range because even the shortest level has 209
            // points.
            while (g < 8 && p.x[g + 1] - p.x[g] >= 90 && p.x[g + 1] - p.x[g] <= 330) {
                ++g;
                lo = std::min(lo, p.y[g]);
                hi = std::max(hi, p.y[g]);
            }
            // Fails when the very first gap is over 330, since the loop then does not advance.
            EXPECT_GE(g, 1u);
            // A wide opening is nearly level: its heights may differ by 83 px at most.
            EXPECT_LE(hi - lo, 83);
        }
    }
    // Of the 78 fixed levels, 65 open wide and the other 13 closely spaced.
    EXPECT_EQ(wideOpenings, 65);
}

}  // namespace
