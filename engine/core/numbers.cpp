/*
 * Truncates a double to an integer, catching NaN first because clamp would pass it on.
 */
#include "engine/core/numbers.h"

#include <algorithm>
#include <cmath>

namespace engine {

long long wholePart(double v) {
    constexpr double kLimit = 1e18;
    if (std::isnan(v)) return 0;
    return static_cast<long long>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

}  // namespace engine
