#pragma once

namespace levels {

/// The nearest whole number, an exact half going down: 2.5 -> 2, 2.51 -> 3, -2.5 -> -3.
long long roundHalfDown(double v);

}  // namespace levels
