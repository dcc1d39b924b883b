/*
 * Renders single notes for the pitched instruments and the drum kit. renderNote turns the MIDI
 * note into a frequency, hands it to one generator, then fades the end and applies the velocity,
 * so the generators deal only with timbre. Each generator passes render a length and a function of
 * time. Oscillators, filters, noise sources and phases live outside that function and are captured
 * by reference, because their state has to carry over from one sample to the next.
 */
#include "tools/assetgen/sound/instruments.h"

#include <cmath>

namespace assetgen::sound {

namespace {

Samples bass(double hz, double gate) {
    Oscillator saw(Wave::Saw), sub(Wave::Square);
    Svf lp;
    const Adsr env{0.004, 0.2, 0.6, 0.05};
    return render(env.length(gate), [&](double t) {
        // The cutoff falls from 1780 Hz towards 180 Hz, passing about 769 Hz after 0.12 s, which
        // gives a bright attack and a dull body.
        const double cutoff = 180.0 + 1600.0 * std::exp(-t / 0.12);
        return lp.lowpass(static_cast<float>(saw.next(hz) + 0.5 * sub.next(hz * 0.5)), cutoff, 1.1) *
               env.at(t, gate);
    });
}

Samples pad(double hz, double gate) {
    Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Saw, 0.3), d(Wave::Triangle);
    Svf lp;
    const Adsr env{0.25, 0.5, 0.8, 0.45};
    return render(env.length(gate), [&](double t) {
        // The two main saws sit 0.4 % either side of the note, so at 440 Hz they run at 438.24 and
        // 441.76 Hz and beat about 3.5 times a second. The weights add up to 3.5, which the factor
        // 0.35 brings down to 1.225 ahead of the filter.
        const double v =
            a.next(hz * 0.996) + b.next(hz * 1.004) + 0.7 * c.next(hz * 2.003) + 0.8 * d.next(hz * 0.5);
        return lp.lowpass(static_cast<float>(v * 0.35), 1400.0, 0.7) * env.at(t, gate);
    });
}

Samples pluck(double hz, double gate) {
    Oscillator sq(Wave::Square), saw(Wave::Saw);
    Svf lp;
    const Adsr env{0.002, 0.25, 0.0, 0.08};
    // The envelope object only sets the length here. Loudness follows hitEnvelope, so a longer
    // gate lengthens the buffer without sustaining the note.
    return render(env.length(gate) + 0.1, [&](double t) {
        const double cutoff = 500.0 + 4500.0 * std::exp(-t / 0.06);
        return lp.lowpass(static_cast<float>(0.6 * sq.next(hz) + 0.4 * saw.next(hz * 1.003)), cutoff, 1.2) *
               hitEnvelope(t, 0.002, 0.18);
    });
}

Samples lead(double hz, double gate) {
    Oscillator osc(Wave::Pulse25), oct(Wave::Triangle);
    Svf lp;
    const Adsr env{0.008, 0.12, 0.7, 0.09};
    return render(env.length(gate), [&](double t) {
        // Vibrato depth stays 0 until 0.18 s and is full from 0.38 s, so short notes remain
        // steady. At full depth a 440 Hz note swings by about 5.3 Hz either way.
        const double depth = std::min(1.0, std::max(0.0, (t - 0.18) / 0.2));
        const double f = hz * (1.0 + 0.012 * depth * std::sin(kTwoPi * 5.5 * t));
        return lp.lowpass(static_cast<float>(osc.next(f) + 0.4 * oct.next(f * 2.0)), 3200.0, 0.8) *
               env.at(t, gate) * 0.7;
    });
}

Samples bell(double hz, double gate) {
    const double seconds = std::max(gate, 0.2) + 1.0;
    return render(seconds, [&](double t) {
        // The modulation index decays faster than the loudness, so the strike is rich in partials
        // and the ring ends close to a pure sine. The modulator ratio of 3.5 puts partials off the
        // harmonic series, which makes it metallic.
        const double index = 2.5 * std::exp(-t / 0.25);
        const double mod = index * std::sin(kTwoPi * hz * 3.5 * t);
        return std::sin(kTwoPi * hz * t + mod) * hitEnvelope(t, 0.002, 0.45);
    });
}

Samples marimba(double hz, double gate) {
    return render(std::max(gate, 0.1) + 0.5, [&](double t) {
        return std::sin(kTwoPi * hz * t) * hitEnvelope(t, 0.002, 0.22) +
               0.35 * std::sin(kTwoPi * hz * 4.0 * t) * hitEnvelope(t, 0.001, 0.03);
    });
}

Samples brass(double hz, double gate) {
    Oscillator a(Wave::Saw), b(Wave::Saw);
    Svf lp;
    const Adsr env{0.03, 0.15, 0.75, 0.12};
    return render(env.length(gate), [&](double t) {
        const double e = env.at(t, gate);
        // The filter follows the loudness envelope as well as a 60 ms ramp. With e at 0.75 after
        // the ramp, the cutoff is 350 + 1950 = 2300 Hz, and it closes again as the note is
        // released.
        const double cutoff = 350.0 + 2600.0 * e * std::min(1.0, t / 0.06);
        return lp.lowpass(static_cast<float>(a.next(hz) + 0.7 * b.next(hz * 1.005)), cutoff, 0.9) * e * 0.6;
    });
}

Samples kick() {
    double phase = 0.0;
    return render(0.35, [&](double t) {
        // The pitch drops from 155 Hz towards 45 Hz, so the phase is accumulated sample by sample.
        // Multiplying the current frequency by t would bend the sweep to wrong pitches.
        phase += (45.0 + 110.0 * std::exp(-t / 0.03)) / kSampleRate;
        return std::sin(kTwoPi * phase) * hitEnvelope(t, 0.001, 0.15) +
               0.3 * std::sin(kTwoPi * 1200.0 * t) * hitEnvelope(t, 0.0003, 0.002);
    });
}

Samples snare(std::uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    return render(0.25, [&](double t) {
        return bp.bandpass(rng.noise(), 2000.0, 0.6) * hitEnvelope(t, 0.001, 0.07) * 3.0 +
               1.3 * std::sin(kTwoPi * 185.0 * t) * hitEnvelope(t, 0.001, 0.05);
    });
}

Samples hat(std::uint64_t seed, double decaySec) {
    Rng rng(seed);
    Svf hp;
    // The length scales with the decay: 0.025 s renders 0.125 s and 0.12 s renders 0.6 s.
    return render(decaySec * 5.0, [&](double t) {
        return hp.highpass(rng.noise(), 7500.0, 0.9) * hitEnvelope(t, 0.0005, decaySec) * 1.3;
    });
}

Samples clap(std::uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    return render(0.3, [&](double t) {
        // Three quick slaps and a tail, as several hands never clap at once.
        double env = hitEnvelope(t - 0.02, 0.001, 0.09);
        // The slaps start at 0 and 10 ms and the tail at 20 ms. Before its onset a burst passes a
        // negative time, which hitEnvelope has to handle.
        for (int k = 0; k < 2; ++k) env += hitEnvelope(t - k * 0.01, 0.0005, 0.004);
        return bp.bandpass(rng.noise(), 1300.0, 1.0) * env * 3.0;
    });
}

Samples shaker(std::uint64_t seed) {
    Rng rng(seed);
    Svf hp;
    return render(
        0.15, [&](double t) { return hp.highpass(rng.noise(), 5000.0) * hitEnvelope(t, 0.015, 0.03) * 0.7; });
}

Samples crash(std::uint64_t seed) {
    Rng rng(seed);
    Svf hp, bp;
    return render(1.6, [&](double t) {
        // One draw per sample feeds both filters, so the wash and the ringing band come from the
        // same noise.
        const float n = rng.noise();
        // A bright wash with a ringing band on top, the way a ride or crash splashes.
        return (hp.highpass(n, 4500.0, 0.7) + 0.6 * bp.bandpass(n, 7200.0, 3.0)) *
               hitEnvelope(t, 0.002, 0.45) * 0.9;
    });
}

Samples tom(double hz) {
    double phase = 0.0;
    return render(0.5, [&](double t) {
        // The pitch starts at 1.6 times the note and settles on it, so a 100 Hz tom begins at 160
        // Hz.
        phase += hz * (1.0 + 0.6 * std::exp(-t / 0.04)) / kSampleRate;
        return std::sin(kTwoPi * phase) * hitEnvelope(t, 0.001, 0.18);
    });
}

}  // namespace

Samples renderNote(Voice voice, int midiNote, double gateSec, float velocity, std::uint64_t seed) {
    const double hz = midiToHz(midiNote);
    Samples s;
    switch (voice) {
        case Voice::Bass:
            s = bass(hz, gateSec);
            break;
        case Voice::Pad:
            s = pad(hz, gateSec);
            break;
        case Voice::Pluck:
            s = pluck(hz, gateSec);
            break;
        case Voice::Lead:
            s = lead(hz, gateSec);
            break;
        case Voice::Bell:
            s = bell(hz, gateSec);
            break;
        case Voice::Marimba:
            s = marimba(hz, gateSec);
            break;
        case Voice::Brass:
            s = brass(hz, gateSec);
            break;
        case Voice::Kick:
            s = kick();
            break;
        case Voice::Snare:
            s = snare(seed);
            break;
        case Voice::HatClosed:
            s = hat(seed, 0.025);
            break;
        case Voice::HatOpen:
            s = hat(seed, 0.12);
            break;
        case Voice::Clap:
            s = clap(seed);
            break;
        case Voice::Shaker:
            s = shaker(seed);
            break;
        case Voice::Tom:
            s = tom(hz);
            break;
        case Voice::Crash:
            s = crash(seed);
            break;
    }
    // A generator's buffer can stop before its envelope has died away, and this 5 ms fade keeps
    // that cut from clicking.
    fadeOut(s, 0.005);
    for (float& v : s) v *= velocity;
    return s;
}

}  // namespace assetgen::sound
