#pragma once

#include <functional>

#include "levels/perfil.h"
#include "levels/spline.h"

namespace levels {

/// The curve steps of the profile generator, shared by the generator scene and the level-design
/// program. Level numbers run 1..20.

/// Span in content pixels over which level n lays its control points: 20480 + 1024 n.
double controlSpan(int n);
/// Number of control points of level n: 64 + 3 n.
int controlCount(int n);
/// x of the last control point of level n, near which its course ends.
double lastControlX(int n);

/// The control points of level n: x[i] = (i - 1) L / N and
/// y[i] = 400 + (80 + 1.5 n + r) cos(i^7 / (100 + N)), r = drawR() (a whole number 1..20),
/// drawn once per point in the order of i.
puntos controlPoints(int n, const std::function<int()>& drawR);

/// The generator's reduction: while the point of the greatest distance from the chord through the
/// ends (candidates 3..m, the first one winning ties) lies at least tolerance away, split there
/// and drop the point just before the split point. tolerance > 0.
puntos chordSplit(const puntos& pts, double tolerance);

/// The generator's curve: the smoothing of spline at 18 steps a segment, with its console lines.
puntos generatorCurve(const puntos& pts, const LineSink& print = printToStdout);

/// The generator's thinning: points 3 .. m - 2 lying less than minGap beyond the point before
/// them (all marked before any is removed) are removed, in place; prints nothing.
puntos& thinFromThird(puntos& pts, double minGap);

/// Steps 3 to 7 of the generator on control points: chordSplit 111, the curve, chordSplit 0.11,
/// thinning at 25 px. When beforeThinning is given it receives the list before the thinning.
puntos generatorCourse(const puntos& controls, const LineSink& print = printToStdout,
                       puntos* beforeThinning = nullptr);

/// The whole generator for level n: control points, course, as a profile.
perfil generateProfile(int n, const std::function<int()>& drawR, const LineSink& print = printToStdout);

}  // namespace levels
