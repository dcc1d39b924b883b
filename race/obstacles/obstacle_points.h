#pragma once
/// What every obstacle builder reads from the race profile: point k (1-based) and the console
/// trace of a placed obstacle.

#include <cstddef>
#include <string>

#include "engine/core/console.h"
#include "levels/perfil.h"
#include "levels/spline.h"

namespace race {

inline double pointX(const levels::perfil& p, int k) { return p.x[static_cast<std::size_t>(k - 1)]; }
inline double pointY(const levels::perfil& p, int k) { return p.y[static_cast<std::size_t>(k - 1)]; }

/// "WORD<tab>x" on the console.
inline void traceObstacle(const std::string& word, double x) {
    engine::console::print(word + "\t" + levels::formatConsoleNumber(x));
}

}  // namespace race
