/*
 * Generates a level's course as a chain of pure geometry steps. Cosine waves with a random height
 * give control points, a coarse chord split reduces them, the spline rounds them, a fine split
 * drops nearly straight stretches and a last pass removes crowded points. The random source and
 * the console sink are passed in, so the same draws give the same course.
 */
#include "levels/profile_curves.h"

#include <cmath>

namespace levels {

namespace {

constexpr int kCurveSteps = 18;
constexpr double kCoarseTolerance = 111;
constexpr double kFineTolerance = 0.11;
constexpr double kGeneratorGap = 25;

// Greatest distance from the chord through the first and last point, over points 3..m.
// Returns the 0-based index of the first farthest point, or 0 when there is no candidate.
std::size_t farthestFromChord(const Punto* pts, std::size_t m, double& distance) {
    distance = 0;
    std::size_t at = 0;
    if (m < 3) return at;
    const Punto& a = pts[0];
    const Punto& b = pts[m - 1];
    // A vertical chord has no slope to divide by, so the distance is then taken along x alone.
    const bool vertical = a.x == b.x;
    const double s = vertical ? 0 : (b.y - a.y) / (b.x - a.x);
    const double c = a.y - s * a.x;
    const double norm = std::sqrt(s * s + 1);
    // Starting at index 2 leaves out the second point and makes 0 free to mean "none". It also
    // gives both halves of a split fewer points than the whole, which ends the recursion.
    for (std::size_t k = 2; k < m; ++k) {
        const double d = vertical ? std::abs(pts[k].x - a.x) : std::abs(pts[k].y - s * pts[k].x - c) / norm;
        if (d > distance) {
            distance = d;
            at = k;
        }
    }
    return at;
}

// The range is half open, from first up to but not including last, and k counts from first.
void chordSplitInto(const puntos& pts, std::size_t first, std::size_t last, double tolerance, puntos& out) {
    double distance = 0;
    const std::size_t k = farthestFromChord(pts.data() + first, last - first, distance);
    if (k == 0 || distance < tolerance) {
        out.insert(out.end(), pts.begin() + static_cast<std::ptrdiff_t>(first),
                   pts.begin() + static_cast<std::ptrdiff_t>(last));
        return;
    }
    // The first part's result loses its last point: the one just before the split point.
    chordSplitInto(pts, first, first + k, tolerance, out);
    // With ten points and k = 4, the first call covers points 0 to 3, point 3 is dropped here and
    // the second call starts at 4. Since k is at least 2, out is not empty at this point.
    out.pop_back();
    chordSplitInto(pts, first + k, last, tolerance, out);
}

}  // namespace

double controlSpan(int n) {
    return 20480.0 + 1024.0 * n;
}

int controlCount(int n) {
    return 64 + 3 * n;
}

double lastControlX(int n) {
    // The last point lies one spacing short of the span: for n = 1 that is 66 * 21504 / 67, about
    // 21183.
    return (controlCount(n) - 1) * controlSpan(n) / controlCount(n);
}

puntos controlPoints(int n, const std::function<int()>& drawR) {
    const double span = controlSpan(n);
    const int count = controlCount(n);
    puntos pts;
    pts.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const double di = i;
        // The power is formed in double: at level 20 i reaches 124 and i^7 is about 4.5e14, too
        // large for a 32-bit int but still exact in a double.
        const double i7 = di * di * di * di * di * di * di;
        const int r = drawR();
        pts.push_back({(i - 1) * span / count, 400 + (80 + 1.5 * n + r) * std::cos(i7 / (100 + count))});
    }
    return pts;
}

puntos chordSplit(const puntos& pts, double tolerance) {
    puntos out;
    out.reserve(pts.size());
    chordSplitInto(pts, 0, pts.size(), tolerance, out);
    return out;
}

puntos generatorCurve(const puntos& pts, const LineSink& print) {
    return smooth(pts, kCurveSteps, print);
}

puntos& thinFromThird(puntos& pts, double minGap) {
    const std::size_t m = pts.size();
    if (m < 5) return pts;
    std::vector<bool> marked(m, false);
    // Gaps refer to the list before removal. With x = 0, 100, 120, 140, 300, 400 and a gap of 25,
    // both 120 and 140 go, although 140 lies 40 beyond 100.
    for (std::size_t k = 2; k + 2 < m; ++k) marked[k] = pts[k].x - pts[k - 1].x < minGap;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m; ++i)
        if (!marked[i]) pts[kept++] = pts[i];
    pts.resize(kept);
    return pts;
}

puntos generatorCourse(const puntos& controls, const LineSink& print, puntos* beforeThinning) {
    puntos pts = chordSplit(generatorCurve(chordSplit(controls, kCoarseTolerance), print), kFineTolerance);
    // The copy has to be taken here because thinFromThird changes pts in place.
    if (beforeThinning) *beforeThinning = pts;
    thinFromThird(pts, kGeneratorGap);
    return pts;
}

perfil generateProfile(int n, const std::function<int()>& drawR, const LineSink& print) {
    return ToCoords(generatorCourse(controlPoints(n, drawR), print));
}

}  // namespace levels
