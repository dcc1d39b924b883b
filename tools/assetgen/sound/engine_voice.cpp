#include "tools/assetgen/sound/engine_voice.h"

#include <cmath>
#include <stdexcept>

namespace assetgen::sound {

namespace {

const EngineTone kTones[6] = {
    {2.5, 3.0, {1.0f}, 0.22f, 900.0, 1.6f},                                               // single: putt-putt
    {3.3, 3.5, {1.0f, 0.78f}, 0.16f, 1400.0, 1.4f},                                       // twin
    {4.2, 4.0, {1.0f, 0.9f, 0.95f, 0.84f}, 0.12f, 1900.0, 1.3f},                          // four
    {2.2, 2.6, {1.0f, 0.62f, 0.9f, 0.5f, 1.0f, 0.7f, 0.82f, 0.56f}, 0.14f, 750.0, 2.2f},  // V8 rumble
    {5.0, 4.5, {1.0f, 0.92f}, 0.10f, 2600.0, 1.2f},                                       // sports
    {6.5, 5.5, {1.0f}, 0.12f, 3600.0, 1.5f},                                              // racer
};
// Multiples of each tone's accent count, so that the accent pattern also completes every second.
const int kFiringHz[6] = {36, 48, 60, 40, 72, 90};

int checkedCar(int car) {
    if (car < 1 || car > 6) throw std::out_of_range("car number " + std::to_string(car));
    return car - 1;
}

}  // namespace

const EngineTone& carEngineTone(int car) {
    return kTones[checkedCar(car)];
}
int carFiringHz(int car) {
    return kFiringHz[checkedCar(car)];
}

double firingPulse(const EngineTone& tone, double phase) {
    // The ringing pulse carries the bark; the sine under it keeps the firing rate itself audible.
    return std::exp(-tone.decay * phase) * std::sin(kTwoPi * tone.resonance * phase) * (1.0 - phase) +
           0.35 * std::sin(kTwoPi * phase);
}

float EngineVoice::next(double firingHz) {
    const float accent = m_tone.accents[m_cycle % m_tone.accents.size()];
    const double pulse = accent * firingPulse(m_tone, m_phase);
    const double hiss = m_tone.noise * m_rng.noise() * (0.4 + std::abs(pulse));
    m_phase += firingHz / kSampleRate;
    if (m_phase >= 1.0) {
        m_phase -= std::floor(m_phase);
        ++m_cycle;
    }
    const float driven = softClip(static_cast<float>((pulse + hiss) * m_tone.drive));
    return m_dc.highpass(m_muffler.lowpass(driven, m_tone.lowpassHz, 0.8), 20.0);
}

Samples engineLoop(const EngineTone& tone, int firingHz, int seconds, std::uint64_t seed) {
    const int n = seconds * kSampleRate;
    Rng rng(seed);
    Samples raw(n);
    for (int i = 0; i < n; ++i) {
        // Phase from the index, not accumulated, so the loop closes exactly after firingHz * seconds cycles.
        const std::int64_t num = static_cast<std::int64_t>(i) * firingHz;
        const std::int64_t cycle = num / kSampleRate;
        const double phase = static_cast<double>(num % kSampleRate) / kSampleRate;
        const float accent = tone.accents[static_cast<size_t>(cycle) % tone.accents.size()];
        const double pulse = accent * firingPulse(tone, phase);
        const double hiss = tone.noise * rng.noise() * (0.4 + std::abs(pulse));
        raw[i] = softClip(static_cast<float>((pulse + hiss) * tone.drive));
    }
    // The first lap only settles the filters on the loop's own signal; the second is kept.
    Svf muffler;
    OnePole dc;
    Samples out(n);
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < n; ++i) out[i] = dc.highpass(muffler.lowpass(raw[i], tone.lowpassHz, 0.8), 20.0);
    normalize(out, 0.8f);
    return out;
}

}  // namespace assetgen::sound
