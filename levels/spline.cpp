/*
 * Holds the point list tools: conversion to and from profiles, thinning by x distance and
 * Catmull-Rom smoothing. smooth walks the segments between neighbouring points, samples each one
 * and filters the samples against the last one kept, across segment borders too. Console lines go
 * through the sink passed in, and an empty sink silences them.
 */
#include "levels/spline.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace levels {

namespace {

constexpr double kMinSpacing = 12;

double catmullRom(double p0, double p1, double p2, double p3, double t) {
    // The polynomial gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at their
    // shared point; p0 and p3 only shape the slopes.
    return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                  (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

}  // namespace

void printToStdout(const std::string& line) {
    std::cout << line << '\n';
}

std::string formatConsoleNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

puntos Topoints(const std::vector<double>& xs, const std::vector<double>& ys) {
    puntos pts;
    pts.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) pts.push_back({xs[i], i < ys.size() ? ys[i] : 0.0});
    return pts;
}

perfil ToCoords(const puntos& pts) {
    perfil p;
    p.x.reserve(pts.size());
    p.y.reserve(pts.size());
    for (const Punto& q : pts) {
        p.x.push_back(q.x);
        p.y.push_back(q.y);
    }
    return p;
}

puntos& revisapuntos(puntos& pts, double minGap, const LineSink& print) {
    if (print) print(formatConsoleNumber(minGap));
    const std::size_t n = pts.size();
    if (n < 4) return pts;
    // All gaps are measured on the list as given, so every mark is taken before any removal.
    std::vector<bool> marked(n, false);
    // The first point and the last two are never marked, so the ends of the course stay where they
    // are.
    for (std::size_t i = 1; i + 2 < n; ++i) marked[i] = pts[i].x - pts[i - 1].x < minGap;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!marked[i]) pts[kept++] = pts[i];
    pts.resize(kept);
    return pts;
}

puntos smooth(const puntos& pts, int steps, const LineSink& print) {
    const std::size_t n = pts.size();
    if (print) print("line #points " + std::to_string(n));
    if (n < 3) return pts;
    // A step count below 1 would never reach t > 1; such a segment gives its t = 0 sample alone.
    const double dt = steps > 0 ? 1.0 / steps : 2.0;
    puntos out;
    out.reserve(n * static_cast<std::size_t>(steps > 0 ? steps : 1) / 2);
    for (std::size_t s = 1; s <= n - 1; ++s) {
        const Punto *p0, *p1, *p2, *p3;
        if (s == 1) {
            // An end segment lacks a neighbour on one side, so its end point is used twice. The
            // check for n < 3 above makes pts[2] and pts[n - 3] valid.
            p0 = &pts[0], p1 = &pts[0], p2 = &pts[1], p3 = &pts[2];
        } else if (s == n - 1) {
            p0 = &pts[n - 3], p1 = &pts[n - 2], p2 = &pts[n - 1], p3 = &pts[n - 1];
        } else {
            p0 = &pts[s - 2], p1 = &pts[s - 1], p2 = &pts[s], p3 = &pts[s + 1];
        }
        // t is summed, not computed as k/steps: with an inexact 1/steps the last step falls short of 1.
        for (double t = 0; t <= 1; t += dt) {
            const Punto q{catmullRom(p0->x, p1->x, p2->x, p3->x, t),
                          catmullRom(p0->y, p1->y, p2->y, p3->y, t)};
            if (out.empty()) {
                // The very first sample has nothing to be measured against and is kept, so the
                // curve begins at the first point.
                out.push_back(q);
                continue;
            }
            const Punto& last = out.back();
            const double dx = q.x - last.x, dy = q.y - last.y;
            // Kept points rise in x by more than 12: after one at x = 100, a sample at 110 is
            // dropped and one at 115 is kept. Where the curve turns back or climbs steeply,
            // samples are dropped until x has gained enough. The last control point gets no
            // exception, so the result may end short of it.
            if (std::sqrt(dx * dx + dy * dy) > kMinSpacing && dx > kMinSpacing) out.push_back(q);
        }
    }
    if (print) print("spline #points " + std::to_string(out.size()));
    return out;
}

}  // namespace levels
