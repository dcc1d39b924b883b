#pragma once

#include <functional>
#include <string>
#include <vector>

#include "levels/perfil.h"

namespace levels {

/// One point of a point list, content pixels, y growing downward.
struct Punto {
    double x = 0;
    double y = 0;

    bool operator==(const Punto&) const = default;
};

/// A point list in course order.
using puntos = std::vector<Punto>;

/// Where the geometry's console lines go; the game routes them to its console.
using LineSink = std::function<void(const std::string&)>;

/// Writes each line to standard output.
void printToStdout(const std::string& line);

/// A number as the console shows it: whole numbers without a decimal point, others with up to
/// 14 significant digits.
std::string formatConsoleNumber(double v);

/// One point per entry of xs: point i is (xs[i], ys[i]). The count follows xs; a missing y is 0.
puntos Topoints(const std::vector<double>& xs, const std::vector<double>& ys);

/// The coordinates of the points as the two lists of a profile.
perfil ToCoords(const puntos& pts);

/// Thins pts in place: points 2 .. n-2 whose x lies less than minGap beyond the point before them
/// (measured before anything is removed) are removed. Prints minGap. Returns pts.
puntos& revisapuntos(puntos& pts, double minGap, const LineSink& print = printToStdout);

/// The uniform Catmull-Rom curve through pts, sampled at steps per segment (t accumulated by
/// repeated addition of 1/steps) and kept only where a sample lies more than 12 px from the last
/// kept one and more than 12 px to its right. Fewer than three points come back unchanged.
/// Prints "line #points " with the input count and, when it curves, "spline #points " with the
/// output count.
puntos smooth(const puntos& pts, int steps, const LineSink& print = printToStdout);

}  // namespace levels
