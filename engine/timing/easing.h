#pragma once
/// Robert Penner's easing equations, normalised: ease(e, p) maps the time fraction p in [0, 1] to
/// the fraction of the way from the start value to the target. 0 gives 0 and 1 gives 1, except
/// ContinuousLoop, which is back at the start (0) at the end of each period.

namespace engine {

enum class Easing {
    Linear,
    InExpo,
    OutExpo,
    InOutExpo,
    OutElastic,      ///< period 0.3 of the duration, amplitude 1 (the full change)
    ContinuousLoop,  ///< linearly to the target in the first half, back in the second
};

double ease(Easing easing, double p);

}  // namespace engine
