#pragma once

namespace startup {

/// The game's own pi, not the true one: its courses, car handling and screen motion are tuned to it.
inline constexpr double kPi = 3.1415;
inline constexpr double kDegToRad = kPi / 180;

}  // namespace startup
