/*
 * Holds the level design program to two things for worlds 1 to 4: the text it produces equals the
 * level files kept in the source tree, and its plan meets the target figures. The second test
 * reads the plan twice, as counts per kind and as runs, makes the two agree level by level, then
 * compares the sums with the world's targets.
 */
#include "tools/leveldesign/course_design.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "levels/world_module.h"
#include "tools/leveldesign/level_targets.h"
#include "tools/leveldesign/obstacle_plan.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelDesign, CommittedLevelFilesAreWhatTheProgramWrites) {
    for (int mundo = 1; mundo <= 4; ++mundo) {
        const std::string committed =
            readFile(std::string(CRESTLINE_SOURCE_DIR) + "/levels/" + levels::worldModuleFileName(mundo));
        ASSERT_FALSE(committed.empty()) << mundo;
        // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not two whole
        // level files.
        EXPECT_TRUE(leveldesign::designWorldText(mundo) == committed)
            << levels::worldModuleFileName(mundo) << " differs from the design program's output";
    }
}

TEST(LevelDesign, PlanMeetsTheWorldTargets) {
    for (int mundo = 1; mundo <= 4; ++mundo) {
        const auto& t = leveldesign::worldTargets(mundo);
        const auto counts = leveldesign::planKindCounts(mundo);
        const auto plans = leveldesign::planWorld(mundo);
        std::array<int, levels::kObstacleKindCount> total{}, holding{}, runs{};
        for (std::size_t l = 0; l < 20; ++l) {
            const int sum = std::accumulate(counts[l].begin(), counts[l].end(), 0);
            // A negative target exempts a level from the obstacle count and from the three world
            // tallies; its runs must still add up to its own counts.
            if (t.obstacles[l] >= 0) {
                EXPECT_EQ(sum, t.obstacles[l]) << mundo << " " << l + 1;
                for (std::size_t k = 0; k < total.size(); ++k) {
                    total[k] += counts[l][k];
                    holding[k] += counts[l][k] > 0 ? 1 : 0;
                }
            }
            int planned = 0;
            for (const auto& run : plans[l]) {
                planned += run.objects;
                EXPECT_LE(run.points(), leveldesign::shapeTarget(run.kind).longestRun);
                if (t.obstacles[l] >= 0) ++runs[static_cast<std::size_t>(run.kind)];
            }
            EXPECT_EQ(planned, sum) << mundo << " " << l + 1;
        }
        EXPECT_EQ(total, t.kindTotal) << mundo;
        EXPECT_EQ(holding, t.kindLevels) << mundo;
        EXPECT_EQ(runs, t.kindRuns) << mundo;
    }
}

}  // namespace
