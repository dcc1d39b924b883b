#pragma once

namespace startup {

/// The game's own pi: every angle it turns into radians uses 3.1415, and the courses, the car's
/// handling and the screens' motion are tuned to what that gives.
inline constexpr double kPi = 3.1415;
inline constexpr double kDegToRad = kPi / 180;

}  // namespace startup
