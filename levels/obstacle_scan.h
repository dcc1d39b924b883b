#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "levels/perfil.h"

namespace levels {

/// The fourteen obstacle kinds, in the race's order of tests.
enum class ObstacleKind {
    Bridge,      // 700, pair
    Seesaw,      // 600, triple
    Slider,      // 610, triple
    SpringLift,  // 630, triple
    Spikes,      // 550, pair
    Bollard,     // 400, pair
    Saw,         // 500, triple
    Drawbridge,  // 620, pair
    BonePit,     // 560, pair
    Rocks,       // 540, pair
    Torpedo,     // 450, pair
    Log,         // 350, pair
    Eruption,    // 590, pair
    Castle,      // 440, triple
};

inline constexpr int kObstacleKindCount = 14;

/// The height that codes a kind.
int obstacleCode(ObstacleKind kind);
/// How many equal points one obstacle of the kind needs: 2 or 3.
int obstacleRunLength(ObstacleKind kind);
/// The kind coded by a height, if any.
std::optional<ObstacleKind> obstacleKindForCode(double y);

/// Which caller runs the scan. The race tests 400 before 500 and rewrites every bridge pair to
/// the heights of its neighbours; the editor tests 500 before 400 and changes nothing.
enum class ScanMode { Race, Editor };

/// The tests in the order that mode runs them.
std::span<const ObstacleKind> scanOrder(ScanMode mode);

/// One obstacle found by the scan. Point numbers count from 1 in the list scanned.
struct Obstacle {
    ObstacleKind kind;
    int code = 0;
    /// The step j at which the test fired; what every builder but the bridge's is given.
    int step = 0;
    /// Bridge only: the anchor points j - 1 and j + 2 around the pair; 0 for other kinds.
    int anchorBefore = 0;
    int anchorAfter = 0;

    bool operator==(const Obstacle&) const = default;
};

/// Called when a test fires, with the profile as it stands at that moment (in the race, a
/// bridge's rewrite is already done when its own call comes).
using ObstacleVisitor = std::function<void(const Obstacle&, const perfil&)>;

/// The obstacle scan: one pass over the steps j = 2 .. n - 2, all tests at every step in the
/// order of the mode. In ScanMode::Race a fired bridge sets y[j] = y[j - 1] and then
/// y[j + 1] = y[j + 2] before it is reported and before the step's other tests run.
/// Returns the obstacles in the order found; visit, if given, sees each as it is found.
std::vector<Obstacle> scanObstacles(perfil& p, ScanMode mode, const ObstacleVisitor& visit = {});

/// The editor's scan over a profile it does not change.
std::vector<Obstacle> scanObstacles(const perfil& p, const ObstacleVisitor& visit = {});

}  // namespace levels
