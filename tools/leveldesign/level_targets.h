#pragma once

#include <array>

#include "levels/obstacle_scan.h"

namespace leveldesign {

/// What the stored levels of each world are to hold: the figures the design program aims at and
/// the tests check. Worlds and levels count from 1; the arrays are 0-based.
struct WorldTargets {
    std::array<int, 20> lastX;
    std::array<int, 20> points;
    /// Obstacles the scan finds per level; -1 where the level's obstacles are free.
    std::array<int, 20> obstacles;
    /// Objects per kind over the levels with a fixed obstacle count, and in how many of them.
    std::array<int, levels::kObstacleKindCount> kindTotal;
    std::array<int, levels::kObstacleKindCount> kindLevels;
    /// Runs per kind over the levels with a fixed obstacle count.
    std::array<int, levels::kObstacleKindCount> kindRuns;
    /// Obstacle kinds per level, summed over levels 1-5, 6-10, 11-15, 16-20 (fixed levels only).
    std::array<int, 4> kindsPerBlock;
    /// Mean relief (highest minus lowest plain ground) of the four blocks.
    std::array<int, 4> reliefPerBlock;
    int firstYMin, firstYMax;
    int plainMin, plainMax;
    /// Whether the course ends on a sample of the generator's curve.
    bool endsOnCurve;
    /// The level that gathers the most torpedo holes of all levels, and how many; 0: none does.
    int torpedoLevel, torpedoMost;
};

const WorldTargets& worldTargets(int mundo);

/// Shape of the ground at one kind of obstacle: the x span of its own points and how much lower
/// its run lies than the mean of the two points around it (negative: higher).
struct ShapeTarget {
    int spanMedian, spanMin, spanMax;
    int depthMedian, depthMin, depthMax;
    /// Longest run in points, and the world that holds it.
    int longestRun, longestWorld;
};

const ShapeTarget& shapeTarget(levels::ObstacleKind kind);

}  // namespace leveldesign
