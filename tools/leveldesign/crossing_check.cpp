#include "tools/leveldesign/crossing_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace leveldesign {

namespace {

using levels::ObstacleKind;

constexpr double kGravityPxS2 = 294;
constexpr double kWheelRadius = 22;
constexpr double kSawRadius = 64;
// The spikes' sensor: the image's box, 80 x 38, centred 32 px left of and 19 px above the
// second point of its pair.
constexpr double kSpikesLeft = 72, kSpikesRight = 8, kSpikesHeight = 38;
// A car is no point: as its rear wheel leaves the rim the nose dips and the rear wheel follows
// lower, so a wheel clears the danger only this much higher.
constexpr double kDangerMarginPx = 20;
// The longest wheelbase: the rear wheel follows this far behind the front one.
constexpr double kWheelbasePx = 130;
constexpr double kLeadIn = 900, kLeadOut = 400;
constexpr double kStepS = 0.002;

const double kWallSlope = std::tan(45 * std::numbers::pi / 180);
// A car that has come down in a pit has no run-up: it climbs out of it only up a gentler wall.
const double kClimbOutSlope = std::tan(45 * std::numbers::pi / 180);

// Kinds whose bodies carry the car from one rim to the other.
bool carriesAcross(ObstacleKind k) {
    return k == ObstacleKind::Bridge || k == ObstacleKind::Drawbridge || k == ObstacleKind::Seesaw ||
           k == ObstacleKind::Slider || k == ObstacleKind::SpringLift;
}

double circleToBoxDistance(double cx, double cy, double left, double top, double right, double bottom) {
    const double dx = std::max({left - cx, 0.0, cx - right});
    const double dy = std::max({top - cy, 0.0, cy - bottom});
    return std::hypot(dx, dy);
}

}  // namespace

const char* crossingFaultName(CrossingFault fault) {
    switch (fault) {
        case CrossingFault::None:
            return "none";
        case CrossingFault::TouchesDanger:
            return "touches the danger";
        case CrossingFault::Trapped:
            return "trapped in the pit";
        case CrossingFault::StrikesWall:
            return "strikes a wall";
    }
    return "?";
}

std::vector<CodeRun> codeRuns(std::span<const double> y) {
    std::vector<CodeRun> runs;
    for (std::size_t i = 0; i < y.size();) {
        std::size_t j = i;
        while (j + 1 < y.size() && y[j + 1] == y[i]) ++j;
        if (auto kind = levels::obstacleKindForCode(y[i]);
            kind && j - i + 1 >= static_cast<std::size_t>(levels::obstacleRunLength(*kind)))
            runs.push_back({*kind, i, j});
        i = j + 1;
    }
    return runs;
}

bool isJumpKind(ObstacleKind kind) {
    return kind == ObstacleKind::Spikes || kind == ObstacleKind::Saw || kind == ObstacleKind::BonePit ||
           kind == ObstacleKind::Rocks || kind == ObstacleKind::Eruption;
}

double dangerHeightPx(ObstacleKind kind) {
    return kind == ObstacleKind::Saw ? kSawRadius : kind == ObstacleKind::Spikes ? kSpikesHeight : 0;
}

bool isCheckedKind(ObstacleKind kind) {
    return !carriesAcross(kind) && kind != ObstacleKind::Bollard;
}

CrossingFault checkCrossing(std::span<const double> x, std::span<const double> y, const CodeRun& run,
                            double speedPxS, double* atX) {
    if (!isCheckedKind(run.kind) || run.first == 0 || run.last + 1 >= x.size()) return CrossingFault::None;
    const double rimBefore = x[run.first - 1], rimAfter = x[run.last + 1];
    // The stretch followed, with the carrying kinds' runs laid level from rim to rim.
    std::size_t i0 = run.first - 1, i1 = run.last + 1;
    while (i0 > 0 && x[i0] > rimBefore - kLeadIn) --i0;
    while (i1 + 1 < x.size() && x[i1] < rimAfter + kLeadOut) ++i1;
    std::vector<double> gx(x.begin() + static_cast<std::ptrdiff_t>(i0),
                           x.begin() + static_cast<std::ptrdiff_t>(i1 + 1));
    std::vector<double> gy(y.begin() + static_cast<std::ptrdiff_t>(i0),
                           y.begin() + static_cast<std::ptrdiff_t>(i1 + 1));
    for (const CodeRun& r : codeRuns(gy)) {
        if (!carriesAcross(r.kind) || r.first == 0 || r.last + 1 >= gy.size()) continue;
        const std::size_t a = r.first - 1, b = r.last + 1;
        for (std::size_t i = r.first; i <= r.last; ++i)
            gy[i] = gy[a] + (gy[b] - gy[a]) * (gx[i] - gx[a]) / (gx[b] - gx[a]);
    }
    const std::size_t n = gx.size();
    auto slope = [&](std::size_t k) { return (gy[k + 1] - gy[k]) / (gx[k + 1] - gx[k]); };
    auto segmentAt = [&](double xq) {
        const auto it = std::upper_bound(gx.begin(), gx.end(), xq);
        const auto k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - gx.begin() - 1, 0));
        return std::min(k, n - 2);
    };
    auto groundAt = [&](double xq) {
        const std::size_t k = segmentAt(xq);
        return gy[k] + slope(k) * (xq - gx[k]);
    };

    const double code = levels::obstacleCode(run.kind);
    const double wallRise = y[run.last] - y[run.last + 1];
    const bool steepFarWall = wallRise > 30 && wallRise > kClimbOutSlope * (x[run.last + 1] - x[run.last]);
    auto danger = [&](double cx, double wheelY) {
        const double cy = wheelY + kDangerMarginPx;
        if (run.kind == ObstacleKind::Spikes) {
            for (std::size_t j = run.first + 1; j <= run.last; ++j)
                if (circleToBoxDistance(cx, cy, x[j] - kSpikesLeft, code - kSpikesHeight, x[j] + kSpikesRight,
                                        code) < kWheelRadius)
                    return true;
        } else if (run.kind == ObstacleKind::Saw) {
            for (std::size_t j = run.first + 1; j < run.last; ++j)
                if (std::hypot(cx - x[j], cy - code) < kSawRadius + kWheelRadius) return true;
        }
        return false;
    };
    // A car in flight is held about level, so its rear wheel flies kWheelbasePx behind the front
    // one at the same height (on the ground where that lies higher); when the front one comes
    // down, the rear one flies on, falling, until it meets the ground.
    auto rearAt = [&](double fx, double fy) {
        const double rx = fx - kWheelbasePx;
        return std::pair{rx, std::min(fy, groundAt(rx) - kWheelRadius)};
    };
    auto rearLandingMeetsDanger = [&](double fx, double fy, double fvx, double fvy) {
        auto [rx, ry] = rearAt(fx, fy);
        for (double t = 0; t < 2 && ry < groundAt(rx) - kWheelRadius; t += kStepS) {
            if (danger(rx, ry)) return true;
            rx += fvx * kStepS;
            ry += fvy * kStepS;
            fvy += kGravityPxS2 * kStepS;
        }
        return danger(rx, std::min(ry, groundAt(rx) - kWheelRadius));
    };
    auto fault = [&](CrossingFault f, double at) {
        if (atX) *atX = at;
        return f;
    };

    // The car comes from beyond any run before this one: that run's crossing is its own.
    std::size_t k = 0;
    for (const CodeRun& r : codeRuns(y.subspan(i0, run.first - i0)))
        k = std::max(k, std::min(r.last + 1, n - 2));
    double px = gx[k];
    bool inAir = false;
    double cy = gy[k] - kWheelRadius, vx = 0, vy = 0;
    // It stops where the next run begins: that crossing is its own too.
    double endX = std::min(gx[n - 1], rimAfter + kLeadOut);
    for (const CodeRun& r : codeRuns(y.subspan(run.last + 1, i1 - run.last)))
        endX = std::min(endX, x[run.last + 1 + r.first - 1]);
    for (int step = 0; step < 200000 && px < endX; ++step) {
        if (!inAir) {
            const double s = slope(k);
            const double along = speedPxS / std::sqrt(1 + s * s);
            const double nx = px + along * kStepS;
            if (nx >= gx[k + 1]) {
                if (k + 2 >= n) break;
                const double next = slope(k + 1);
                if (next > s + 1e-9) {
                    // The ground falls away: the wheel flies on from the corner.
                    px = gx[k + 1];
                    cy = gy[k + 1] - kWheelRadius;
                    vx = along;
                    vy = along * s;
                    inAir = true;
                    continue;
                }
                ++k;
                px = gx[k];
                if (-next > kWallSlope && gy[k] - gy[k + 1] > 30 && px < rimAfter)
                    return fault(px >= x[run.first] && px <= x[run.last] ? CrossingFault::Trapped
                                                                         : CrossingFault::StrikesWall,
                                 px);
            } else {
                px = nx;
            }
            cy = groundAt(px) - kWheelRadius;
            if (px >= x[run.first] && px <= x[run.last] && steepFarWall)
                return fault(CrossingFault::Trapped, px);
        } else {
            px += vx * kStepS;
            cy += vy * kStepS + kGravityPxS2 * kStepS * kStepS / 2;
            vy += kGravityPxS2 * kStepS;
            const double ground = groundAt(px) - kWheelRadius;
            if (const auto [rx, ry] = rearAt(px, std::min(cy, ground)); danger(rx, ry))
                return fault(CrossingFault::TouchesDanger, rx);
            if (cy >= ground) {
                k = segmentAt(px);
                cy = ground;
                inAir = false;
                if (rearLandingMeetsDanger(px, cy, vx, vy))
                    return fault(CrossingFault::TouchesDanger, px - kWheelbasePx);
                if (-slope(k) > kWallSlope && px <= rimAfter) return fault(CrossingFault::StrikesWall, px);
                if (px >= x[run.first] && px <= x[run.last] && steepFarWall)
                    return fault(CrossingFault::Trapped, px);
            }
        }
        if (danger(px, cy)) return fault(CrossingFault::TouchesDanger, px);
    }
    return CrossingFault::None;
}

std::vector<CrossingReport> checkCrossings(const levels::perfil& p, double speedPxS) {
    std::vector<CrossingReport> out;
    for (const CodeRun& r : codeRuns(p.y)) {
        double at = 0;
        const CrossingFault f = checkCrossing(p.x, p.y, r, speedPxS, &at);
        if (f != CrossingFault::None) out.push_back({r, f, at});
    }
    return out;
}

}  // namespace leveldesign
