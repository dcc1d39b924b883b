/*
 * Finds obstacles in a level profile by comparing short runs of equal heights with a table of
 * codes. Both public scans go through one template, which takes its order of tests from scanOrder
 * and stores each hit before passing it to the visitor. A race scan rewrites heights while it
 * runs, so later tests and later steps read the changed list.
 */
#include "levels/obstacle_scan.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace levels {

namespace {

struct KindInfo {
    int code;
    int run;
};

// The enum value is the row number, and obstacleKindForCode turns a row number back into a kind,
// so the rows must keep the order of ObstacleKind.
constexpr std::array<KindInfo, kObstacleKindCount> kKinds{{
    {700, 2},
    {600, 3},
    {610, 3},
    {630, 3},
    {550, 2},
    {400, 2},
    {500, 3},
    {620, 2},
    {560, 2},
    {540, 2},
    {450, 2},
    {350, 2},
    {590, 2},
    {440, 3},
}};

using K = ObstacleKind;
constexpr std::array<ObstacleKind, kObstacleKindCount> kRaceOrder{
    K::Bridge,     K::Seesaw,  K::Slider, K::SpringLift, K::Spikes, K::Bollard,  K::Saw,
    K::Drawbridge, K::BonePit, K::Rocks,  K::Torpedo,    K::Log,    K::Eruption, K::Castle};
constexpr std::array<ObstacleKind, kObstacleKindCount> kEditorOrder{
    K::Bridge,     K::Seesaw,  K::Slider, K::SpringLift, K::Spikes, K::Saw,      K::Bollard,
    K::Drawbridge, K::BonePit, K::Rocks,  K::Torpedo,    K::Log,    K::Eruption, K::Castle};

const KindInfo& info(ObstacleKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// One pass for both callers; Profile is const for the editor's read-only scan.
template <class Profile>
std::vector<Obstacle> runScan(Profile& p, ScanMode mode, const ObstacleVisitor& visit) {
    std::vector<Obstacle> found;
    const int n = static_cast<int>(std::min(p.x.size(), p.y.size()));
    auto y = [&p](int i) { return p.y[static_cast<std::size_t>(i - 1)]; };
    const auto order = scanOrder(mode);
    // n is signed, so a list of fewer than four points gives no steps. The bound n - 2 keeps the
    // read of point j + 2 inside the list.
    for (int j = 2; j <= n - 2; ++j) {
        for (ObstacleKind kind : order) {
            const double code = info(kind).code;
            Obstacle o{kind, info(kind).code, j, 0, 0};
            if (kind == ObstacleKind::Bridge) {
                // The bridge pair starts at j, while the other tests look back to j - 1. Heights
                // 300, 700, 700, 320 fire at j = 2, and a race scan leaves 300, 300, 320, 320.
                if (y(j) != code || y(j + 1) != code) continue;
                o.anchorBefore = j - 1;
                o.anchorAfter = j + 2;
                // Assigning through a const profile would not compile, so the editor's instance
                // has to drop this block at compile time.
                if constexpr (!std::is_const_v<Profile>) {
                    if (mode == ScanMode::Race) {
                        p.y[static_cast<std::size_t>(j - 1)] = y(j - 1);
                        p.y[static_cast<std::size_t>(j)] = y(j + 2);
                    }
                }
            } else if (info(kind).run == 2) {
                // A pair is reported at its second point, so three 550s at points 5 to 7 of a
                // longer list give two obstacles, at steps 6 and 7.
                if (y(j - 1) != code || y(j) != code) continue;
            } else {
                if (y(j - 1) != code || y(j) != code || y(j + 1) != code) continue;
            }
            found.push_back(o);
            if (visit) visit(o, p);
        }
    }
    return found;
}

}  // namespace

int obstacleCode(ObstacleKind kind) {
    return info(kind).code;
}

int obstacleRunLength(ObstacleKind kind) {
    return info(kind).run;
}

std::optional<ObstacleKind> obstacleKindForCode(double y) {
    // The comparison is exact: 550 gives Spikes, 550.5 gives no kind.
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].code == y) return static_cast<ObstacleKind>(i);
    return std::nullopt;
}

std::span<const ObstacleKind> scanOrder(ScanMode mode) {
    return mode == ScanMode::Race ? std::span<const ObstacleKind>(kRaceOrder)
                                  : std::span<const ObstacleKind>(kEditorOrder);
}

std::vector<Obstacle> scanObstacles(perfil& p, ScanMode mode, const ObstacleVisitor& visit) {
    return runScan(p, mode, visit);
}

std::vector<Obstacle> scanObstacles(const perfil& p, const ObstacleVisitor& visit) {
    return runScan(p, ScanMode::Editor, visit);
}

}  // namespace levels
