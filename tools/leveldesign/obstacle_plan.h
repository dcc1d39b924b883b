#pragma once

#include <array>
#include <vector>

#include "levels/obstacle_scan.h"

namespace leveldesign {

/// One obstacle run to stamp into a course: `objects` obstacles of one kind side by side, that is
/// objects + 1 points for a pair kind and objects + 2 for a triple kind.
struct PlannedRun {
    levels::ObstacleKind kind;
    int objects = 1;

    int points() const { return objects + levels::obstacleRunLength(kind) - 1; }
};

/// The runs of one level in course order.
using LevelPlan = std::vector<PlannedRun>;

/// Objects per kind of one level.
using KindCounts = std::array<int, levels::kObstacleKindCount>;

/// How many obstacles of each kind every level of a world holds, meeting the world's targets:
/// the level totals, the kind totals and the number of levels holding each kind.
std::array<KindCounts, 20> planKindCounts(int mundo);

/// The runs of every level of a world: the counts split into runs and put in course order.
std::array<LevelPlan, 20> planWorld(int mundo);

}  // namespace leveldesign
