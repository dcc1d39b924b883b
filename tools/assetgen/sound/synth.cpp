/*
 * Supplies the sample-level building blocks of synthesis: seeded random numbers, waveforms,
 * envelopes, filters and whole-buffer helpers. Oscillators and filters carry phase or memory from
 * one call to the next, so an instance must be fed a single signal in sample order, while the
 * envelopes depend only on the time passed in. The buffer helpers work in place on finished
 * samples.
 */
#include "tools/assetgen/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

double Rng::uniform() {
    // The top 53 bits fill a double's mantissa exactly, and dividing by 2^53 keeps the result
    // below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::range(int lo, int hi) {
    // Both ends are included, so hi must not be below lo: 3 to 5 takes the remainder by 3.
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

std::uint64_t seedFrom(const char* name) {
    return seedOf64(name);
}

namespace {
// Smooths the step of a naive saw or square over one sample either side of the jump.
double polyBlep(double t, double dt) {
    // At t = 0 this gives -1, so the saw yields -1 + 1 = 0, halfway down its jump. With dt = 0
    // neither branch runs and nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Oscillator::next(double freqHz) {
    const double dt = std::min(0.5, std::abs(freqHz) / kSampleRate);
    const double t = m_phase;
    double v = 0.0;
    switch (m_wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * t);
            break;
        case Wave::Saw:
            v = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::abs(t - 0.5);
            break;  // harmonics fall fast enough unsmoothed
        case Wave::Square:
            v = t < 0.5 ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            // Shifting by half a cycle brings the falling edge at t = 0.5 to phase 0, where
            // polyBlep expects a jump.
            v -= polyBlep(std::fmod(t + 0.5, 1.0), dt);
            break;
        case Wave::Pulse25:
            v = t < 0.25 ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            v -= polyBlep(std::fmod(t + 0.75, 1.0), dt);
            // The mean is 0.25 - 0.75 = -0.5, so the shifted wave spans -0.5 to 1.5.
            v += 0.5;  // re-centre the 25% duty cycle
            break;
    }
    m_phase += freqHz / kSampleRate;
    // Floor also brings a phase driven below zero by a negative frequency back into range.
    m_phase -= std::floor(m_phase);
    return static_cast<float>(v);
}

double Adsr::at(double t, double gateSec) const {
    if (t < 0.0) return 0.0;
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < gateSec) return held(t);
    // Release starts from the level actually reached: a gate of 0.05 s in a 0.1 s attack fades
    // from 0.5, without a jump.
    const double level = held(gateSec);
    const double r = (t - gateSec) / release;
    return r >= 1.0 ? 0.0 : level * (1.0 - r) * (1.0 - r);
}

double hitEnvelope(double t, double attackSec, double decaySec) {
    if (t < 0.0) return 0.0;
    if (t < attackSec) return t / attackSec;
    return std::exp(-(t - attackSec) / decaySec);
}

Svf::Out Svf::process(float in, double cutoffHz, double q) {
    // The tangent below blows up at half the sample rate, so the cutoff stays short of it.
    cutoffHz = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    // Most filters hold one cutoff for the whole sound: the tangent is worked out when it moves.
    if (cutoffHz != m_cutoffHz || q != m_q) {
        m_cutoffHz = cutoffHz;
        m_q = q;
        const double g = std::tan(kPi * cutoffHz / kSampleRate);
        m_k = 1.0 / std::max(q, 0.05);
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    const double k = m_k, a1 = m_a1, a2 = m_a2, a3 = m_a3;
    const double v3 = in - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    // Low, band and high outputs; low + k * band + high restores the input.
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

float OnePole::lowpass(float in, double cutoffHz) {
    if (cutoffHz != m_cutoffHz) {
        m_cutoffHz = cutoffHz;
        m_a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    }
    m_z += m_a * (in - m_z);
    return static_cast<float>(m_z);
}

void mixInto(Samples& dst, const Samples& src, int offsetFrames, float gain) {
    if (offsetFrames < 0) offsetFrames = 0;
    if (dst.size() < src.size() + offsetFrames) dst.resize(src.size() + offsetFrames, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[i + offsetFrames] += src[i] * gain;
}

void normalize(Samples& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    // Near-silence is left as it is, avoiding a division by zero.
    if (m <= 1e-9f) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

void fadeOut(Samples& s, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(framesFor(seconds)));
    // Counts back from the end, so the last sample becomes exactly 0; with n = 4 the final gains
    // are 0.75, 0.5, 0.25, 0.
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace assetgen::sound
