#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "levels/obstacle_scan.h"
#include "levels/perfil.h"

namespace leveldesign {

/// What goes wrong when a car crosses an obstacle run at a given speed.
enum class CrossingFault {
    None,
    /// A wheel meets the spikes or the saw.
    TouchesDanger,
    /// The car comes down on the pit floor and the far wall is too steep to climb out.
    Trapped,
    /// The car flies into a wall it cannot climb.
    StrikesWall,
};

const char* crossingFaultName(CrossingFault fault);

/// A maximal run of points at one code, long enough to place its kind; indices count from 0.
struct CodeRun {
    levels::ObstacleKind kind;
    std::size_t first = 0, last = 0;
};

/// The code runs of a profile, in course order.
std::vector<CodeRun> codeRuns(std::span<const double> y);

/// Whether a car must jump the kind's run: the deadly kinds and the pits a car cannot leave.
bool isJumpKind(levels::ObstacleKind kind);

/// How high the deadly part of the kind (the saw's disc, the spikes) stands above its run's
/// ground; 0 for the other kinds.
double dangerHeightPx(levels::ObstacleKind kind);

/// Whether the crossing of the kind's run is followed: every kind but those whose bodies carry
/// the car across and the bollard, which a car waits for.
bool isCheckedKind(levels::ObstacleKind kind);

/// Follows the centre of a car's wheel over one run at a steady speed (px/s): along the ground
/// as the race builds it (bridges, drawbridges and platforms carry the car level from rim to
/// rim), into the air wherever the ground falls away faster than a thrown body, and down again
/// where the flight meets the ground. Starts on the ground 900 px before the run and stops
/// 400 px beyond it, or where a run before or after it lies. Runs of kinds that are not checked are never
/// faulted. atX, when given, receives the x where the fault happened.
CrossingFault checkCrossing(std::span<const double> x, std::span<const double> y, const CodeRun& run,
                            double speedPxS, double* atX = nullptr);

/// One faulted crossing of a profile.
struct CrossingReport {
    CodeRun run;
    CrossingFault fault;
    double atX;
};

/// The runs of a profile that a car at speedPxS cannot cross.
std::vector<CrossingReport> checkCrossings(const levels::perfil& p, double speedPxS);

}  // namespace leveldesign
