#include "tools/leveldesign/course_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "levels/level_text_writer.h"
#include "levels/obstacle_scan.h"
#include "levels/profile_curves.h"
#include "levels/round_half_down.h"
#include "tools/leveldesign/crossing_check.h"
#include "tools/leveldesign/design_random.h"
#include "tools/leveldesign/level_targets.h"

namespace leveldesign {

namespace {

using levels::ObstacleKind;

// Shaped and Rim: plain ground laid out for a car to cross an obstacle, and the two points
// around its run; the easing keeps both.
enum class Role : unsigned char { Plain, Kept, Run, Shaped, Rim };

// The course being shaped, with what each point is for; deletions keep the three lists aligned.
struct Course {
    std::vector<double> x, y;
    std::vector<Role> role;

    std::size_t size() const { return x.size(); }

    void erase(std::size_t from, std::size_t to) {
        const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
        x.erase(x.begin() + f, x.begin() + t);
        y.erase(y.begin() + f, y.begin() + t);
        role.erase(role.begin() + f, role.begin() + t);
    }
};

constexpr int kLastKept = 4;  // the last points never carry a code
constexpr double kMinLastGap = 12;
constexpr double kMaxLastGap = 40;
constexpr int kGentleLevels = 3;  // world 1 levels whose holes and logs lie nearly level
constexpr double kGentleDepthMin = -20, kGentleDepthMax = 25;
// A drawbridge's two 264-px leaves hinge at least 11 px more than their reach apart, so that they
// never meet. Most pits leave a gap a wheel rolls over when the leaves lie level; the few widest
// a car crosses only on the leaves risen into ramps. The rounding of the points keeps within the
// bounds.
constexpr double kLeastHingesPx = 541, kMedianHingesPx = 600, kMostHingesPx = 816;
constexpr double kLeastPitWallPx = 40;

// A level's draws come from its seed. Where the autopilot could not finish a level, it was drawn
// again under the next variant, until it could (world by world, levels 1 to 20).
constexpr int kVariants[4][20] = {
    {0, 0, 7, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 21, 1, 18, 0, 0, 1},
    {0, 0, 1, 0, 1, 5, 2, 1, 2, 0, 0, 3, 1, 6, 3, 10, 1, 0, 0, 3},
    {1, 0, 0, 1, 2, 0, 0, 0, 0, 2, 0, 3, 1, 0, 1, 0, 0, 2, 1, 0},
    {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 2, 6, 0, 2, 0, 2, 2},
};

std::uint32_t levelSeed(int mundo, int nivel, bool thinned) {
    const auto variant = static_cast<std::uint32_t>(kVariants[mundo - 1][nivel - 1]);
    return 0x1e7e1000u + static_cast<std::uint32_t>(mundo * 100 + nivel) * 7919u + (thinned ? 0u : 1u) +
           variant * 104729u;
}

[[noreturn]] void fail(int mundo, int nivel, const std::string& what) {
    throw std::logic_error("world " + std::to_string(mundo) + " level " + std::to_string(nivel) + ": " +
                           what);
}

Course rawCourse(int nivel, bool thinned, DesignRandom& rnd) {
    const levels::puntos controls = levels::controlPoints(nivel, [&rnd] { return rnd.uniformInt(1, 20); });
    levels::puntos before;
    levels::puntos pts = levels::generatorCourse(controls, {}, &before);
    if (!thinned) pts = std::move(before);
    Course c;
    for (const auto& p : pts) {
        c.x.push_back(p.x);
        c.y.push_back(p.y);
        c.role.push_back(Role::Plain);
    }
    return c;
}

// The course ends at the world's last x: points beyond it go, and the end point moves onto it.
void cutEnd(Course& c, double lastX) {
    while (c.size() > 3 && c.x[c.size() - 2] > lastX - kMinLastGap) c.erase(c.size() - 1, c.size());
    c.x.back() = lastX;
    // The course closes with a short last step.
    double& beforeLast = c.x[c.size() - 2];
    beforeLast = std::max(beforeLast, lastX - kMaxLastGap);
}

// Lifts the raw heights to the level's relief, with the lowest plain ground near the start's height.
// The relief is drawn, then spread `gain` times as far, to make up for what the later shaping
// takes off or adds. Returns the relief drawn.
double shapeRelief(Course& c, const WorldTargets& t, int nivel, DesignRandom& rnd, double gain) {
    const auto [lo, hi] = std::minmax_element(c.y.begin(), c.y.end());
    const double rawMin = *lo, rawMax = *hi;
    const double aimed = t.reliefPerBlock[static_cast<std::size_t>((nivel - 1) / 5)] + rnd.uniform(-25, 15);
    const double relief = aimed * gain;
    // Low enough that the highest ground stays within the world's range.
    const double bottom =
        std::max(rnd.uniform(t.firstYMin + 4, std::min<double>(t.firstYMax, t.plainMax - 20)),
                 t.plainMin + relief + 2);
    for (double& y : c.y) y = bottom - (rawMax - y) * relief / (rawMax - rawMin);
    c.y.front() = std::clamp<double>(c.y.front(), t.firstYMin, t.firstYMax);
    return aimed;
}

// A flat stretch of one to eight wide gaps, or the ordinary spacing with a first gap of 23 px or more.
std::size_t shapeStart(Course& c, bool ordinary, DesignRandom& rnd) {
    c.role[0] = Role::Kept;
    if (ordinary) {
        while (c.x[1] - c.x[0] < 23) c.erase(1, 2);
        c.x[1] = std::min(c.x[1], c.x[0] + 46);
        c.role[1] = Role::Kept;
        return 1;
    }
    const int gaps = rnd.uniformInt(1, 8);
    std::size_t cur = 0;
    for (int g = 0; g < gaps; ++g) {
        const double want = c.x[cur] + rnd.uniform(125, 295);
        std::size_t best = cur + 1;
        for (std::size_t j = cur + 1; j < c.size() && c.x[j] - c.x[cur] <= 330; ++j) {
            if (c.x[j] - c.x[cur] < 90) {
                best = j + 1;
                continue;
            }
            if (std::abs(c.x[j] - want) < std::abs(c.x[best] - want) || c.x[best] - c.x[cur] < 90) best = j;
        }
        c.erase(cur + 1, best);
        c.x[cur + 1] = std::min(c.x[cur + 1], c.x[cur] + 330);
        ++cur;
        c.role[cur] = Role::Kept;
    }
    return cur;
}

// Flat: the wide gaps of the opening, up to eight, keep within 80 px of the first height. Run
// after the thinning, which can widen the gaps that follow the stretch laid out by shapeStart.
// Returns the number of wide gaps it flattened.
std::size_t flattenOpening(Course& c) {
    std::size_t wide = 0;
    while (wide < 8 && c.x[wide + 1] - c.x[wide] >= 90 && c.x[wide + 1] - c.x[wide] <= 330) ++wide;
    for (std::size_t i = 1; i <= wide; ++i)
        if (c.role[i] != Role::Run) c.y[i] = c.y[0] + std::clamp(c.y[i] - c.y[0], -38.0, 38.0);
    return wide;
}

// Steepest rise or fall between two neighbouring points of plain ground: the best tyres hold
// about 62 degrees, and a car must be able to take every climb outside the obstacles.
constexpr double kMaxSlopeDeg = 28;
constexpr double kFinishPx = 700, kFinishDeg = 10;

// Envelope of v that rises or falls by at most k per px along the chain: the least of
// v[j] + k |x[i] - x[j]| (sign +1) or the greatest of v[j] - k |x[i] - x[j]| (sign -1).
void slopeEnvelope(const std::vector<double>& x, std::vector<double>& v, double k, double sign) {
    auto pull = [&](std::size_t i, std::size_t j) {
        const double reach = v[j] + sign * k * std::abs(x[i] - x[j]);
        v[i] = sign > 0 ? std::min(v[i], reach) : std::max(v[i], reach);
    };
    for (std::size_t i = 1; i < v.size(); ++i) pull(i, i - 1);
    for (std::size_t i = v.size() - 1; i-- > 0;) pull(i, i + 1);
}

// Eases the plain ground where it is steeper than kMaxSlopeDeg, leaving the rest as it is. The
// course ends and the ground each side of an obstacle run keep their heights, the opening stays
// within its band and all other ground within the world's range. Obstacle runs break the
// ground into chains, each eased on its own: the steps into and out of a run are the obstacle's.
void easeSlopes(Course& c, std::size_t opening, const WorldTargets& t, int mundo, int nivel) {
    const double k = std::tan(kMaxSlopeDeg * std::numbers::pi / 180);
    const std::size_t n = c.size();
    for (std::size_t first = 0; first < n;) {
        if (c.role[first] == Role::Run) {
            ++first;
            continue;
        }
        std::size_t end = first;
        while (end < n && c.role[end] != Role::Run) ++end;
        std::vector<double> x, lo, hi;
        for (std::size_t i = first; i < end; ++i) {
            x.push_back(c.x[i]);
            const std::size_t run = i > 0 && c.role[i - 1] == Role::Run       ? i - 1
                                    : i + 1 < n && c.role[i + 1] == Role::Run ? i + 1
                                                                              : n;
            if (c.role[i] == Role::Shaped || c.role[i] == Role::Rim) {
                lo.push_back(c.y[i]);
                hi.push_back(c.y[i]);
            } else if (run < n) {
                // Within the depths the run's kind allows; the drawbridge's leaves keep one hinge height.
                const ObstacleKind kind = *levels::obstacleKindForCode(c.y[run]);
                const ShapeTarget& s = shapeTarget(kind);
                const bool fixed = kind == ObstacleKind::Drawbridge;
                lo.push_back(fixed ? c.y[i]
                                   : std::min(c.y[i], std::max<double>(t.plainMin, c.y[run] - s.depthMax)));
                hi.push_back(fixed ? c.y[i]
                                   : std::max(c.y[i], std::min<double>(t.plainMax, c.y[run] - s.depthMin)));
            } else if (i == 0 || i == n - 1) {
                lo.push_back(c.y[i]);
                hi.push_back(c.y[i]);
            } else if (i <= opening) {
                lo.push_back(c.y[0] - 38);
                hi.push_back(c.y[0] + 38);
            } else {
                lo.push_back(t.plainMin);
                hi.push_back(t.plainMax);
            }
        }
        // The heights each point may take so that a gentle enough chain through all bounds exists.
        slopeEnvelope(x, hi, k, 1);
        slopeEnvelope(x, lo, k, -1);
        std::vector<double> below, above;
        for (std::size_t j = 0; j < x.size(); ++j) {
            if (lo[j] > hi[j] + 1e-9)
                fail(mundo, nivel, "the ground cannot be eased at x " + std::to_string(x[j]));
            below.push_back(std::clamp(c.y[first + j], lo[j], hi[j]));
        }
        above = below;
        // Half filling the hollows, half cutting the crests; both stay within the bounds.
        slopeEnvelope(x, below, k, 1);
        slopeEnvelope(x, above, k, -1);
        for (std::size_t j = 0; j < x.size(); ++j) c.y[first + j] = (below[j] + above[j]) / 2;
        first = end;
    }
}

// The finish lies on the level ground beyond the last point: the last stretch before it comes
// down to the end height gently, so that the car reaches it on its wheels.
void easeFinish(Course& c) {
    const std::size_t n = c.size();
    const double k = std::tan(kFinishDeg * std::numbers::pi / 180);
    for (std::size_t i = n - 1; i-- > 0 && c.x[n - 1] - c.x[i] <= kFinishPx;) {
        if (c.role[i] != Role::Plain && c.role[i] != Role::Kept) break;
        const double reach = k * (c.x[n - 1] - c.x[i]);
        c.y[i] = std::clamp(c.y[i], c.y[n - 1] - reach, c.y[n - 1] + reach);
    }
}

void shapeEnd(Course& c) {
    const std::size_t n = c.size();
    const double end = std::clamp(c.y[n - 1], 292.0, 504.0);
    for (std::size_t m = 1; m <= 3; ++m) c.y[n - 1 - m] += (end - c.y[n - 1 - m]) * (1 - m / 4.0);
    c.y[n - 1] = end;
    for (std::size_t i = n - kLastKept; i < n; ++i) c.role[i] = Role::Kept;
}

// The gaps between the points of one run: a pair span per obstacle, split in two for a triple.
std::vector<double> runGaps(const PlannedRun& run, DesignRandom& rnd) {
    const ShapeTarget& s = shapeTarget(run.kind);
    std::vector<double> gaps;
    const bool triple = levels::obstacleRunLength(run.kind) == 3;
    for (int o = 0; o < run.objects; ++o) {
        const double span = rnd.aroundMedian(s.spanMedian, s.spanMin, s.spanMax);
        if (triple && o == 0) {
            gaps.push_back(span / 2);
            gaps.push_back(span / 2);
        } else {
            gaps.push_back(triple ? span / 2 : span);
        }
    }
    return gaps;
}

// Stamps one run: picks its points at the wanted gaps (removing the points between them), sets
// the code, and lays the ground around it at the run's depth. hingesPx, for a drawbridge, is how
// far apart its two hinges stand: the pit's walls take what its pair leaves of it. Returns the
// index after its shaping.
std::size_t stampRun(Course& c, const PlannedRun& run, double centre, double room, double hingesPx,
                     std::size_t from, const WorldTargets& t, DesignRandom& rnd, int mundo, int nivel) {
    std::vector<double> gaps = runGaps(run, rnd);
    const bool pit = hingesPx > 0;
    if (pit) {
        const double wall = std::max(kLeastPitWallPx, (hingesPx - gaps[0]) / 2);
        gaps = {wall, hingesPx - 2 * wall, wall};
    }
    double total = 0;
    for (double g : gaps) total += g;
    if (total > room) {
        for (double& g : gaps) g *= room / total;
        total = room;
    }
    const double startX = centre - total / 2;
    std::size_t a = from;
    while (a + 1 < c.size() && std::abs(c.x[a + 1] - startX) < std::abs(c.x[a] - startX)) ++a;
    // Each gap comes as near the wanted one as the points allow, within the kind's least and most.
    const ShapeTarget& s = shapeTarget(run.kind);
    const double part = levels::obstacleRunLength(run.kind) == 3 ? 2 : 1;
    std::size_t cur = a;
    for (std::size_t g = 0; g < gaps.size(); ++g) {
        const bool wall = pit && g != 1;
        const double least = wall ? kLeastPitWallPx : s.spanMin / part,
                     most = wall ? hingesPx : s.spanMax / part;
        const double want = c.x[cur] + gaps[g];
        std::size_t best = 0;
        for (std::size_t j = cur + 1; j < c.size() && c.x[j] - c.x[cur] <= most; ++j) {
            if (c.x[j] - c.x[cur] < least) continue;
            if (best == 0 || std::abs(c.x[j] - want) < std::abs(c.x[best] - want)) best = j;
        }
        if (best == 0) {
            best = cur + 1;
            while (best + 1 < c.size() && std::abs(c.x[best + 1] - want) < std::abs(c.x[best] - want)) ++best;
        }
        c.erase(cur + 1, best);
        ++cur;
    }
    // The pit's first and last points are its rims, not part of the run.
    if (pit) ++a, --cur;
    const std::size_t last = cur;
    if (a < 4 || last + 4 + kLastKept >= c.size()) fail(mundo, nivel, "no room for an obstacle run");
    for (std::size_t i = a - 1; i <= last + 1; ++i)
        if (c.role[i] != Role::Plain) fail(mundo, nivel, "obstacle runs overlap");
    if (pit) {
        // The rims move onto the hinges' distance, within their neighbours.
        const double wall = (hingesPx - (c.x[last] - c.x[a])) / 2;
        c.x[a - 1] = std::clamp(c.x[a] - wall, c.x[a - 2] + 7, c.x[a] - 7);
        c.x[last + 1] = std::clamp(c.x[last] + wall, c.x[last] + 7, c.x[last + 2] - 7);
    }

    const double code = levels::obstacleCode(run.kind);
    double depth = rnd.aroundMedian(s.depthMedian, s.depthMin, s.depthMax);
    // World 1 opens gently: in its first levels, which the starting car must be able to finish,
    // holes and logs lie nearly level with the ground around them.
    const bool gentle = mundo == 1 && nivel <= kGentleLevels &&
                        (run.kind == ObstacleKind::Torpedo || run.kind == ObstacleKind::Log);
    if (gentle) depth = std::clamp(depth, kGentleDepthMin, kGentleDepthMax);
    const double around = std::clamp<double>(code - depth, t.plainMin + 20, t.plainMax);
    // The drawbridge's two leaves hinge at the same height.
    const double tilt = run.kind == ObstacleKind::Drawbridge ? 0 : rnd.uniform(-8, 8);
    const double before = std::clamp<double>(around + tilt, t.plainMin, t.plainMax);
    const double after = std::clamp<double>(around - tilt, t.plainMin, t.plainMax);
    for (std::size_t m = 1; m <= 3; ++m) {
        const double w = 1 - m / 4.0;
        if (c.role[a - 1 - m] == Role::Plain) c.y[a - 1 - m] += (before - c.y[a - 1 - m]) * w;
        if (c.role[last + 1 + m] == Role::Plain) c.y[last + 1 + m] += (after - c.y[last + 1 + m]) * w;
    }
    c.y[a - 1] = before;
    c.y[last + 1] = after;
    c.role[a - 1] = c.role[last + 1] = Role::Kept;
    for (std::size_t i = a; i <= last; ++i) {
        c.y[i] = code;
        c.role[i] = Role::Run;
    }
    return last + 5;
}

// The ground a car needs at an obstacle run: a level run-up, then a kicker rising to the near
// rim as steep as the jump over the run asks (none where the obstacle is driven across), and a
// level landing beyond the far rim, which lies no higher than the near one. Walls a car must
// climb, onto a raised run or out of a pit it may come down in, are laid back to a slope it can
// take. Only plain ground moves: the run, its depth against its two rims and its span stay.
constexpr double kRunUpsPx[] = {160, 400, 650};
constexpr double kKickerPx = 150, kLandingPx = 400;
constexpr double kDesignSpeedsPxS[] = {300, 380, 460, 540};
constexpr double kKickerStepDeg = 4, kKickerMostDeg = 32;
constexpr double kClimbDeg = 22, kIntoPitDeg = 30;
// Plain ground lower than 540 is rare; 540 itself is a code, which plain ground would be moved off.
constexpr double kRareLowY = 538;

void layBackWall(Course& c, std::size_t rim, std::size_t runPoint, double maxDeg) {
    // The rim's x moves away from the run, pushing up to three plain points beyond it along, all
    // kept 7 px apart.
    const double drop = std::abs(c.y[rim] - c.y[runPoint]);
    if (drop <= 20) return;
    const double want = drop / std::tan(maxDeg * std::numbers::pi / 180);
    const bool left = rim < runPoint;
    std::size_t stop = rim;
    for (int m = 0; m < 4; ++m) {
        if (left ? stop == 0 : stop + 1 >= c.size()) break;
        stop = left ? stop - 1 : stop + 1;
        if (c.role[stop] != Role::Plain || m == 3) break;
    }
    if (stop == rim) return;
    const double steps = std::abs(static_cast<double>(rim) - static_cast<double>(stop));
    if (left) {
        c.x[rim] = std::min(c.x[rim], std::max(c.x[runPoint] - want, c.x[stop] + 7 * steps));
        for (std::size_t m = rim; m-- > stop + 1;) c.x[m] = std::min(c.x[m], c.x[m + 1] - 7);
    } else {
        c.x[rim] = std::max(c.x[rim], std::min(c.x[runPoint] + want, c.x[stop] - 7 * steps));
        for (std::size_t m = rim + 1; m < stop; ++m) c.x[m] = std::max(c.x[m], c.x[m - 1] + 7);
    }
    for (std::size_t m = std::min(rim, stop); m <= std::max(rim, stop); ++m)
        c.x[m] = static_cast<double>(levels::roundHalfDown(c.x[m]));
}

// A saw or spikes standing near the height of the rim a car jumps from ask for a jump no kicker
// gives: the rims part, the near one rising and the far one falling by as much, so that the run's
// depth against them stays, until the danger lies kDangerClearPx below the near rim, the far rim
// no lower than kLowestFarRim. Returns how far the far rim fell.
constexpr double kDangerClearPx = 45, kLowestFarRim = 560;

double partRims(Course& c, std::size_t a, std::size_t b, ObstacleKind kind, const WorldTargets& t) {
    if (kind != ObstacleKind::Saw && kind != ObstacleKind::Spikes) return 0;
    const double top = levels::obstacleCode(kind) - dangerHeightPx(kind);
    const double want = c.y[a] - (top - kDangerClearPx);
    const double room = std::min(std::min<double>(kLowestFarRim, t.plainMax) - c.y[b], c.y[a] - t.plainMin);
    const double d = std::clamp(want, 0.0, std::max(room, 0.0));
    c.y[a] -= d;
    c.y[b] += d;
    return d;
}

// Rims first, for every run, so that each crossing is shaped against its neighbours' final rims.
// Returns how far partRims lowered the far rim.
double settleRims(Course& c, std::size_t first, std::size_t last, const WorldTargets& t) {
    const ObstacleKind kind = *levels::obstacleKindForCode(c.y[first]);
    const std::size_t a = first - 1, b = last + 1;
    if (kind != ObstacleKind::Drawbridge && c.y[b] < c.y[a]) std::swap(c.y[a], c.y[b]);
    const double farDrop = partRims(c, a, b, kind, t);
    // A car drives through these runs: down into their pits and out again, or up onto them.
    if (isCheckedKind(kind) && !isJumpKind(kind)) {
        layBackWall(c, a, first, c.y[a] < c.y[first] ? kIntoPitDeg : kClimbDeg);
        layBackWall(c, b, last, c.y[b] < c.y[last] ? kClimbDeg : kIntoPitDeg);
    }
    return farDrop;
}

// Keeps each of the points, taken in order, within the easing's slope of the one before,
// starting from the point `from`: shaped ground never asks the easing for a steeper step.
void keepWithinSlope(Course& c, std::size_t from, const std::vector<std::size_t>& order) {
    const double k = std::tan((kMaxSlopeDeg - 1) * std::numbers::pi / 180);
    std::size_t prev = from;
    for (std::size_t i : order) {
        const double reach = k * std::abs(c.x[i] - c.x[prev]);
        c.y[i] = std::clamp(c.y[i], c.y[prev] - reach, c.y[prev] + reach);
        prev = i;
    }
}

// farDrop: how far the far rim was lowered below its ground by partRims. nextRimX: the near rim of
// the next run, whose shortest run-up and kicker the landing leaves free.
void shapeCrossing(Course& c, std::size_t first, std::size_t last, double farDrop, double nextRimX,
                   double lowest, double highest) {
    const ObstacleKind kind = *levels::obstacleKindForCode(c.y[first]);
    const std::size_t a = first - 1, b = last + 1;
    // Zones run over plain ground only, and keep within the easing's slope of the nearest kept
    // point beyond them: a neighbour's rim or shaped ground.
    std::vector<std::size_t> landing;
    std::size_t i = b + 1;
    const double landingEnd = std::min(c.x[b] + kLandingPx, nextRimX - kRunUpsPx[0] - kKickerPx);
    for (; i < c.size() && c.role[i] == Role::Plain && c.x[i] <= landingEnd; ++i) landing.push_back(i);
    while (i < c.size() && c.role[i] == Role::Plain) ++i;
    // Beyond a far rim lowered into the rare low ground the landing keeps as little of it as it can.
    const double landingY = c.y[b] - std::clamp(c.y[b] - kRareLowY, 0.0, farDrop);
    for (std::size_t j : landing) c.y[j] = landingY;
    if (i < c.size()) {
        keepWithinSlope(c, i, {landing.rbegin(), landing.rend()});
        keepWithinSlope(c, b, landing);
    }
    const std::vector<double> plain = c.y;
    std::vector<std::size_t> takeOff;
    // Plain ground below kRareLowY is rare: a kicker dips there only from a rim already as low.
    const double deepest = std::min(lowest, std::max(kRareLowY, c.y[a]));
    // A car that comes flying off higher ground needs a longer run-up to come down on.
    auto lay = [&](double runUpPx, double deg) {
        for (std::size_t j : takeOff) c.y[j] = plain[j];
        takeOff.clear();
        std::size_t j = a;
        while (j-- > 0 && c.role[j] == Role::Plain && c.x[a] - c.x[j] <= runUpPx + kKickerPx)
            takeOff.push_back(j);
        while (j < c.size() && c.role[j] == Role::Plain) --j;
        const double k = std::tan(deg * std::numbers::pi / 180);
        for (std::size_t q : takeOff)
            c.y[q] = std::clamp<double>(c.y[a] + k * std::min(c.x[a] - c.x[q], kKickerPx), highest, deepest);
        if (j < c.size()) {
            keepWithinSlope(c, j, {takeOff.rbegin(), takeOff.rend()});
            keepWithinSlope(c, a, takeOff);
        }
    };
    const CodeRun run{kind, first, last};
    double bestRunUp = kRunUpsPx[0], bestDeg = 0;
    int bestPassed = -1;
    for (double runUp : kRunUpsPx) {
        for (double deg = 0; deg <= kKickerMostDeg && isCheckedKind(kind); deg += kKickerStepDeg) {
            lay(runUp, deg);
            int passed = 0;
            for (double v : kDesignSpeedsPxS)
                passed += checkCrossing(c.x, c.y, run, v) == CrossingFault::None ? 1 : 0;
            if (passed > bestPassed) bestRunUp = runUp, bestDeg = deg, bestPassed = passed;
            if (passed == static_cast<int>(std::size(kDesignSpeedsPxS))) break;
        }
        if (bestPassed == static_cast<int>(std::size(kDesignSpeedsPxS))) break;
    }
    lay(bestRunUp, bestDeg);
    c.role[a] = c.role[b] = Role::Rim;
    for (std::size_t j : takeOff) c.role[j] = Role::Shaped;
    for (std::size_t j : landing) c.role[j] = Role::Shaped;
}

// Where two kept points of neighbouring crossings lie too steeply apart for the easing, the
// shaped ground nearer the conflict is released (kept where it stands, free of the shaping), a
// rim only when nothing else can.
void releaseConflicts(Course& c) {
    const double k = std::tan((kMaxSlopeDeg - 0.5) * std::numbers::pi / 180);
    auto pinned = [&](std::size_t i) { return c.role[i] == Role::Shaped || c.role[i] == Role::Rim; };
    for (bool again = true; again;) {
        again = false;
        std::size_t prev = c.size();
        for (std::size_t i = 0; i < c.size() && !again; ++i) {
            if (c.role[i] == Role::Run) prev = c.size();
            if (!pinned(i)) continue;
            if (prev < c.size() && std::abs(c.y[i] - c.y[prev]) > k * (c.x[i] - c.x[prev])) {
                const std::size_t drop = c.role[i] == Role::Shaped ? i : prev;
                c.role[drop] = Role::Kept;
                again = true;
            }
            prev = i;
        }
    }
}

void shapeCrossings(Course& c, const WorldTargets& t) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        if (c.role[i] != Role::Run) continue;
        std::size_t last = i;
        while (last + 1 < c.size() && c.role[last + 1] == Role::Run && c.y[last + 1] == c.y[i]) ++last;
        runs.emplace_back(i, last);
        i = last;
    }
    std::vector<double> farDrops;
    for (auto [first, last] : runs) farDrops.push_back(settleRims(c, first, last, t));
    // Kickers stay within the level's relief.
    double highest = t.plainMax, lowest = t.plainMin;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c.role[i] != Role::Run) highest = std::min(highest, c.y[i]), lowest = std::max(lowest, c.y[i]);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const double nextRimX = r + 1 < runs.size() ? c.x[runs[r + 1].first - 1] : c.x.back() + kLandingPx;
        shapeCrossing(c, runs[r].first, runs[r].second, farDrops[r], nextRimX, lowest, highest);
    }
    releaseConflicts(c);
}

// Removes plain points where the points lie closest until the level has its number of points.
bool thinToCount(Course& c, std::size_t points) {
    while (c.size() > points) {
        std::size_t best = 0;
        double bestSpan = 0;
        for (std::size_t i = 1; i + kLastKept < c.size(); ++i) {
            if (c.role[i] != Role::Plain) continue;
            const double span = c.x[i + 1] - c.x[i - 1];
            if (best == 0 || span < bestSpan) {
                best = i;
                bestSpan = span;
            }
        }
        if (best == 0) return false;
        c.erase(best, best + 1);
    }
    return c.size() == points;
}

bool isCode(double y) {
    return levels::obstacleKindForCode(y).has_value();
}

// Plain ground that happens to sit at a code value must not form a run with its neighbours, nor
// stand next to a bridge pair, where the race's rewrite would lengthen it, nor at an end, where
// the race's copies of the end point would.
void breakChanceRuns(Course& c) {
    const std::size_t n = c.size();
    // A rim keeps its height, which sets the run's depth: a plain neighbour level with it moves.
    for (std::size_t i = 0; i < n; ++i) {
        if (c.role[i] != Role::Rim || !isCode(c.y[i])) continue;
        for (std::size_t j : {i - 1, i + 1})
            if (j < n && c.role[j] != Role::Run && c.y[j] == c.y[i]) c.y[j] += c.y[j] >= 600 ? -1 : 1;
    }
    auto isBridgePair = [&](std::size_t i) { return i + 1 < n && c.y[i] == 700 && c.y[i + 1] == 700; };
    for (std::size_t i = 0; i < n; ++i) {
        if (c.role[i] == Role::Run || !isCode(c.y[i])) continue;
        const bool sameBefore = i > 0 && c.y[i - 1] == c.y[i];
        const bool sameAfter = i + 1 < n && c.y[i + 1] == c.y[i];
        const bool byBridge = (i >= 2 && isBridgePair(i - 2)) || isBridgePair(i + 1);
        if (sameBefore || sameAfter || byBridge || i == 0 || i == n - 1) c.y[i] += c.y[i] >= 600 ? -1 : 1;
    }
}

KindCounts countKinds(const std::vector<levels::Obstacle>& found) {
    KindCounts k{};
    for (const auto& o : found) ++k[static_cast<std::size_t>(o.kind)];
    return k;
}

struct Design {
    levels::perfil profile;
    double aimedRelief, relief;
};

std::optional<Design> attempt(int mundo, int nivel, const LevelPlan& plan, bool thinned, double reliefGain) {
    const WorldTargets& t = worldTargets(mundo);
    DesignRandom rnd(levelSeed(mundo, nivel, thinned));
    Course c = rawCourse(nivel, thinned, rnd);
    cutEnd(c, t.lastX[static_cast<std::size_t>(nivel - 1)]);
    const double aimed = shapeRelief(c, t, nivel, rnd, reliefGain);
    const std::size_t startEnd = shapeStart(c, opensAtOrdinarySpacing(mundo, nivel), rnd);
    shapeEnd(c);

    // Obstacles begin beyond the reach of the flat opening (eight gaps of at most 330 px).
    const double z0 = c.x[startEnd] + 2700;
    const double z1 = c.x.back() - 500;
    // A drawbridge's pit takes the hinges' distance beyond its slot; its own draws leave the
    // level's draws as they were.
    DesignRandom pits(levelSeed(mundo, nivel, thinned) ^ 0x0d5a1b0eu);
    std::vector<double> hinges(plan.size(), 0);
    double widened = 0;
    for (std::size_t r = 0; r < plan.size(); ++r)
        if (plan[r].kind == ObstacleKind::Drawbridge)
            widened += hinges[r] = pits.aroundMedian(kMedianHingesPx, kLeastHingesPx, kMostHingesPx);
    const double slot = (z1 - z0 - widened) / static_cast<double>(std::max<std::size_t>(plan.size(), 1));
    std::size_t from = startEnd + 5;
    double before = 0;
    for (std::size_t r = 0; r < plan.size(); ++r) {
        const double centre = z0 + (static_cast<double>(r) + 0.5) * slot + before + hinges[r] / 2 +
                              rnd.uniform(-slot / 6, slot / 6);
        from = stampRun(c, plan[r], centre, 0.45 * slot + hinges[r], hinges[r], from, t, rnd, mundo, nivel);
        before += hinges[r];
    }
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c.role[i] != Role::Run) c.y[i] = std::clamp<double>(c.y[i], t.plainMin, t.plainMax);
    if (!thinToCount(c, static_cast<std::size_t>(t.points[static_cast<std::size_t>(nivel - 1)])))
        return std::nullopt;
    for (double& v : c.x) v = static_cast<double>(levels::roundHalfDown(v));
    shapeCrossings(c, t);
    easeFinish(c);
    easeSlopes(c, flattenOpening(c), t, mundo, nivel);
    for (double& v : c.y) v = static_cast<double>(levels::roundHalfDown(v));
    breakChanceRuns(c);
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c.role[i] != Role::Run) lo = std::min(lo, c.y[i]), hi = std::max(hi, c.y[i]);
    return Design{levels::perfil{std::move(c.x), std::move(c.y)}, aimed, hi - lo};
}

// The eased slopes cut crests and fill hollows, the parted rims reach lower: the relief is spread
// wider or narrower until the finished level has about the relief drawn for it.
constexpr double kReliefGains[] = {1, 1.08, 0.94, 1.16, 0.88, 1.25, 1.35, 1.45};
constexpr double kReliefTolerancePx = 12;

std::optional<levels::perfil> designWithRelief(int mundo, int nivel, const LevelPlan& plan, bool thinned) {
    std::optional<Design> best;
    for (double gain : kReliefGains) {
        std::optional<Design> d = attempt(mundo, nivel, plan, thinned, gain);
        if (!d) return std::nullopt;  // the points are too few whatever the heights
        if (!best || std::abs(d->relief - d->aimedRelief) < std::abs(best->relief - best->aimedRelief))
            best = d;
        if (std::abs(best->relief - best->aimedRelief) <= kReliefTolerancePx) break;
    }
    return best->profile;
}

}  // namespace

bool opensAtOrdinarySpacing(int mundo, int nivel) {
    static constexpr int kOrdinary[4][4] = {{4, 13, 17, 0}, {2, 9, 15, 0}, {6, 11, 14, 20}, {3, 10, 16, 0}};
    if (mundo < 1 || mundo > 4) return false;
    for (int l : kOrdinary[mundo - 1])
        if (l == nivel) return true;
    return false;
}

levels::perfil designLevel(int mundo, int nivel, const LevelPlan& plan) {
    // The generator's own thinning leaves too few points for the densest levels; those start
    // from the curve before it.
    std::optional<levels::perfil> p = designWithRelief(mundo, nivel, plan, true);
    if (!p) p = designWithRelief(mundo, nivel, plan, false);
    if (!p) fail(mundo, nivel, "too few points for the level");

    KindCounts planned{};
    for (const auto& r : plan) planned[static_cast<std::size_t>(r.kind)] += r.objects;
    const auto editor = levels::scanObstacles(*p);
    levels::perfil race = *p;
    levels::padRaceProfile(race);
    const KindCounts inRace = countKinds(levels::scanObstacles(race, levels::ScanMode::Race));
    const KindCounts inEditor = countKinds(editor);
    for (std::size_t k = 0; k < planned.size(); ++k)
        if (inRace[k] != planned[k] || inEditor[k] != planned[k])
            fail(mundo, nivel,
                 "code " + std::to_string(levels::obstacleCode(static_cast<ObstacleKind>(k))) + ": planned " +
                     std::to_string(planned[k]) + ", the race finds " + std::to_string(inRace[k]) +
                     ", the editor " + std::to_string(inEditor[k]));
    for (const CodeRun& r : codeRuns(p->y)) {
        if (r.kind != ObstacleKind::Drawbridge) continue;
        const double apart = p->x[r.last + 1] - p->x[r.first - 1];
        if (apart < kLeastHingesPx - 2 || apart > kMostHingesPx + 2 || p->y[r.last + 1] != p->y[r.first - 1])
            fail(mundo, nivel, "a drawbridge's hinges stand " + std::to_string(apart) + " px apart");
    }
    return *p;
}

levels::WorldModule designWorld(int mundo) {
    const auto plans = planWorld(mundo);
    std::array<levels::perfil, levels::kLevelsPerWorld> lv;
    for (int n = 1; n <= levels::kLevelsPerWorld; ++n)
        lv[static_cast<std::size_t>(n - 1)] = designLevel(mundo, n, plans[static_cast<std::size_t>(n - 1)]);
    return levels::WorldModule(std::move(lv));
}

std::string designWorldText(int mundo) {
    return levels::writeWorldModule(designWorld(mundo));
}

}  // namespace leveldesign
