#pragma once
/// Building blocks of the synthesized sounds: oscillators, noise, envelopes, filters and buffer helpers.
/// Everything is deterministic: noise comes from a seeded generator, never from the clock.

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetgen/draw/noise.h"

namespace assetgen::sound {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

/// Mono samples in -1..1 at kSampleRate (or interleaved frames where a caller says so).
using Samples = std::vector<float>;

inline int framesFor(double seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5);
}
inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

/// xorshift64* (draw/noise.h) with the seed spread over the state.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_gen(seed ? seed * 0x9E3779B97F4A7C15ull : 0x2545F4914F6CDD1Dull) {}
    std::uint64_t next() { return m_gen.next(); }
    double uniform();                                                    ///< [0, 1)
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }  ///< [-1, 1)
    int range(int lo, int hi);                                           ///< lo..hi inclusive
private:
    XorShift64Star m_gen;
};

/// A stable seed from a name, so every file draws its own noise whatever the job order.
std::uint64_t seedFrom(const char* name);

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

/// Band-limited (polyBLEP) oscillator; the phase runs in cycles 0..1.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : m_wave(wave), m_phase(phase) {}
    float next(double freqHz);

private:
    Wave m_wave;
    double m_phase;
};

/// Attack-decay-sustain-release on a gate of a given length; times in seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    /// Level at time t after note-on for a note held gateSec.
    double at(double t, double gateSec) const;
    double length(double gateSec) const { return gateSec + release; }
};

/// Exponential decay with a short linear attack, the shape of most hits and plucks.
double hitEnvelope(double t, double attackSec, double decaySec);

/// Topology-preserving state-variable filter; cutoff may change every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out process(float in, double cutoffHz, double q);
    float lowpass(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).low; }
    float bandpass(float in, double cutoffHz, double q) { return process(in, cutoffHz, q).band; }
    float highpass(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).high; }

private:
    double m_ic1 = 0.0, m_ic2 = 0.0;
    double m_cutoffHz = -1.0, m_q = -1.0;
    double m_k = 0.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0;
};

/// One-pole smoother: a gentle low-pass for taming noise and for DC blocking (input minus low-pass).
class OnePole {
public:
    float lowpass(float in, double cutoffHz);
    float highpass(float in, double cutoffHz) { return in - lowpass(in, cutoffHz); }

private:
    double m_z = 0.0;
    double m_cutoffHz = -1.0, m_a = 0.0;
};

/// seconds of samples, f(t) at each sample's time t in seconds from the start.
template <class F>
Samples render(double seconds, F&& f) {
    Samples s(framesFor(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(static_cast<double>(i) / kSampleRate));
    return s;
}

/// Adds src into dst from offsetFrames on, scaled by gain; dst grows when needed.
void mixInto(Samples& dst, const Samples& src, int offsetFrames, float gain = 1.0f);
/// Scales so that the largest magnitude is peak (silence stays silence).
void normalize(Samples& s, float peak = 0.9f);
/// Linear fade to zero over the last seconds, so no sound ends on a step.
void fadeOut(Samples& s, double seconds);
/// Soft saturation for grit and for keeping sums under full scale.
inline float softClip(float x) {
    return x / (1.0f + (x < 0 ? -x : x));
}

}  // namespace assetgen::sound
