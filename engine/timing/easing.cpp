/*
 * Computes each curve as a pure function of the time fraction, picked by the switch in ease(); p
 * is not clamped.
 */
#include "engine/timing/easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 2 * 3.14159265358979323846;

// The formula alone gives 2^-10, about 0.001, at p = 0, so the start is set apart to be exact.
double inExpo(double p) {
    return p == 0 ? 0 : std::pow(2.0, 10 * (p - 1));
}
double outExpo(double p) {
    return p == 1 ? 1 : 1 - std::pow(2.0, -10 * p);
}

// The halves meet at p = 0.5, where the second gives 0.5 * (2 - 1) = 0.5.
double inOutExpo(double p) {
    if (p == 0 || p == 1) return p;
    const double q = p * 2;
    if (q < 1) return 0.5 * std::pow(2.0, 10 * (q - 1));
    return 0.5 * (2 - std::pow(2.0, -10 * (q - 1)));
}

// Overshoots the target: at p = 0.15 the sine is 1 and the result about 1.354.
double outElastic(double p) {
    if (p == 0 || p == 1) return p;
    constexpr double period = 0.3;
    constexpr double shift = period / 4;  // amplitude equal to the change
    return std::pow(2.0, -10 * p) * std::sin((p - shift) * kTwoPi / period) + 1;
}

double continuousLoop(double p) {
    return p <= 0.5 ? p * 2 : (1 - p) * 2;
}
}  // namespace

double ease(Easing easing, double p) {
    switch (easing) {
        case Easing::Linear:
            return p;
        case Easing::InExpo:
            return inExpo(p);
        case Easing::OutExpo:
            return outExpo(p);
        case Easing::InOutExpo:
            return inOutExpo(p);
        case Easing::OutElastic:
            return outElastic(p);
        case Easing::ContinuousLoop:
            return continuousLoop(p);
    }
    return p;
}

}  // namespace engine
