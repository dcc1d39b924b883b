/*
 * Rounds by subtracting one half and taking the ceiling, so 2.5 becomes ceil(2.0) = 2.
 */
#include "levels/round_half_down.h"

#include <cmath>

namespace levels {

long long roundHalfDown(double v) {
    return static_cast<long long>(std::ceil(v - 0.5));
}

}  // namespace levels
