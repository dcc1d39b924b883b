#pragma once

#include <vector>

namespace levels {

/// A level profile: parallel lists of content-pixel coordinates, y growing downward.
/// Stored profiles hold whole numbers; the editor's working copy may carry fractions.
/// Points are numbered from 1 in the game; the vectors are 0-based, so point i is x[i - 1].
struct perfil {
    std::vector<double> x;
    std::vector<double> y;

    bool operator==(const perfil&) const = default;
};

/// Number of copies of each end point that the race puts around a profile.
inline constexpr int kRacePadPoints = 11;
/// Spacing of those copies in content pixels.
inline constexpr double kRacePadStep = 248;

/// The race's extended copy of a stored profile: 11 points in front at x = -248, -496, ..., -2728
/// at the first height, 11 behind in steps of 248 px beyond the last point at the last height.
/// An empty profile, or one with lists of different lengths, stays as it is.
void padRaceProfile(perfil& p);

}  // namespace levels
