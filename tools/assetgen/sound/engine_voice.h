#pragma once
/// The combustion sound shared by the cars' engine loops and the engine one-shots (start, rev, dying).

#include <cstdint>
#include <vector>

#include "tools/assetgen/sound/synth.h"

namespace assetgen::sound {

/// The timbre of one engine; firing rates in Hz are given by the caller.
struct EngineTone {
    double resonance;            ///< ringing of each firing pulse, in cycles of the firing rate
    double decay;                ///< how fast a pulse dies within its cycle (higher = sharper)
    std::vector<float> accents;  ///< loudness of successive firings (uneven cylinders give the lope)
    float noise;                 ///< intake and exhaust hiss, relative to the pulses
    double lowpassHz;            ///< muffler
    float drive;                 ///< saturation before the muffler
};

/// The tone of car 1..6, each its own: a putt-putt single, twins, a four, a V8, a sports and a racer.
const EngineTone& carEngineTone(int car);
/// The firing rate of car 1..6 at pitch 1, a whole number of Hz so that a one-second loop holds whole cycles.
int carFiringHz(int car);

/// A free-running voice for sounds whose rate changes (starter, rev, dying engine).
class EngineVoice {
public:
    EngineVoice(const EngineTone& tone, std::uint64_t seed) : m_tone(tone), m_rng(seed) {}
    float next(double firingHz);

private:
    const EngineTone& m_tone;
    Rng m_rng;
    double m_phase = 0.0;
    std::uint64_t m_cycle = 0;
    Svf m_muffler;
    OnePole m_dc;
};

/// One firing pulse over its cycle (phase 0..1), zero at both ends so that cycles join without a step.
double firingPulse(const EngineTone& tone, double phase);

/// A seamless loop of `seconds` (whole seconds) at `firingHz`: every partial and every accent pattern
/// completes within the loop, and the filters run round it twice so the end flows into the start.
Samples engineLoop(const EngineTone& tone, int firingHz, int seconds, std::uint64_t seed);

}  // namespace assetgen::sound
