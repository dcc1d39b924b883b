#pragma once
/// Numbers made into texts.

namespace engine {

/// The whole part of v, toward zero, as an integer that any text format can take: NaN gives 0,
/// and values beyond +/-1e18 stop there, where a plain cast would be undefined.
long long wholePart(double v);

}  // namespace engine
