/*
 * Extends a profile with level ground at both ends by building new lists and then replacing the
 * old ones.
 */
#include "levels/perfil.h"

namespace levels {

void padRaceProfile(perfil& p) {
    if (p.x.empty() || p.x.size() != p.y.size()) return;
    const double firstY = p.y.front();
    const double lastX = p.x.back(), lastY = p.y.back();
    std::vector<double> x, y;
    x.reserve(p.x.size() + 2 * kRacePadPoints);
    y.reserve(x.capacity());
    // Counting down keeps x rising: the first copy lies at -2728 and the last, next to the course,
    // at -248.
    for (int i = kRacePadPoints; i >= 1; --i) {
        x.push_back(-kRacePadStep * i);  // the stored course starts at x = 0
        y.push_back(firstY);
    }
    x.insert(x.end(), p.x.begin(), p.x.end());
    y.insert(y.end(), p.y.begin(), p.y.end());
    for (int i = 1; i <= kRacePadPoints; ++i) {
        x.push_back(lastX + kRacePadStep * i);
        y.push_back(lastY);
    }
    p.x = std::move(x);
    p.y = std::move(y);
}

}  // namespace levels
