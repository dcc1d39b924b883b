/*
 * Synthesises short sound effects from oscillators, filtered noise and envelopes, and offers them
 * as a table of names and functions. Shared builders such as bell, blip, thud, brass and clank
 * render single layers; the effects place layers at offsets in seconds with mixInto and pass the
 * result through finish, which sets the level and the closing fade. Gains given to mixInto
 * therefore set the balance between layers, not the final loudness. Oscillators, filters and phase
 * counters carry state from sample to sample, so they are created afresh for a sound, and noise
 * starts from seeds made from fixed names.
 */
#include "tools/assetgen/sound/effects.h"

#include <cmath>

#include "tools/assetgen/sound/engine_voice.h"

namespace assetgen::sound {

namespace {

// Levels first and fades second, so the fade works on samples already at their final gain and the
// sound runs down instead of stopping with a click. The buffer is taken by value, so a caller's
// own copy stays as it was.
Samples finish(Samples s, double fadeSec = 0.02, float peak = 0.9f) {
    normalize(s, peak);
    fadeOut(s, fadeSec);
    return s;
}

// A struck bell or chime: inharmonic partials, the higher ones dying sooner.
Samples bell(double freq, double seconds, double decaySec) {
    static const double ratios[] = {1.0, 2.01, 2.76, 4.07, 5.40};
    static const double gains[] = {1.0, 0.55, 0.35, 0.22, 0.12};
    return render(seconds, [&](double t) {
        double v = 0.0;
        // Partial k decays in decaySec / (1 + 0.6k): with decaySec 0.5 the fundamental gets 0.5 s
        // and the fifth partial 0.5 / 3.4, about 0.15 s, so the tone grows purer as it rings.
        for (int k = 0; k < 5; ++k)
            v += gains[k] * std::sin(kTwoPi * freq * ratios[k] * t) *
                 hitEnvelope(t, 0.002, decaySec / (1.0 + k * 0.6));
        return v;
    });
}

// A short enveloped note of a plain oscillator.
Samples blip(Wave wave, double freq, double seconds, double decaySec, double attackSec = 0.002) {
    Oscillator osc(wave);
    return render(seconds, [&](double t) { return osc.next(freq) * hitEnvelope(t, attackSec, decaySec); });
}

// Noise through a band-pass that sweeps from one centre to another, for whooshes.
Samples sweptNoise(double seconds, double fromHz, double toHz, double q, std::uint64_t seed) {
    Rng rng(seed);
    Svf f;
    return render(seconds, [&](double t) {
        // u runs from 0 to 1 over the sound. The centre moves by equal ratios, not equal steps, so
        // 300 to 3500 Hz passes about 1025 Hz halfway; both ends must be above zero. The sine over
        // u swells from silence and returns to it.
        const double u = t / seconds;
        const double hz = fromHz * std::pow(toHz / fromHz, u);
        return f.bandpass(rng.noise(), hz, q) * std::sin(kPi * u);
    });
}

// A low thump whose pitch drops, with a short noise transient on top.
Samples thud(double fromHz, double toHz, double decaySec, double seconds, float noiseGain,
             std::uint64_t seed) {
    Rng rng(seed);
    Svf lp;
    double phase = 0.0;
    return render(seconds, [&](double t) {
        // The pitch starts at fromHz and closes in on toHz with a 40 ms time constant: from 180 to
        // 110 Hz it is near 136 Hz after 0.04 s.
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.04);
        // Phase is summed in cycles because the pitch changes; sin(hz * t) would bend it wrongly.
        // This needs one call per sample, in time order.
        phase += hz / kSampleRate;
        const double body = std::sin(kTwoPi * phase) * hitEnvelope(t, 0.001, decaySec);
        const double crack = lp.lowpass(rng.noise(), 2500.0) * hitEnvelope(t, 0.0005, 0.018) * noiseGain;
        return body + crack;
    });
}

Samples boton() {
    Rng rng(seedFrom("boton"));
    Svf hp;
    return finish(
        render(0.05,
               [&](double t) {
                   // Three layers with decays of 6, 12 and 2 ms: the noise snap marks the contact,
                   // and the lower tone outlasts the higher one to give it some weight.
                   const double tick = std::sin(kTwoPi * 1900.0 * t) * hitEnvelope(t, 0.0005, 0.006);
                   const double body = std::sin(kTwoPi * 950.0 * t) * hitEnvelope(t, 0.0008, 0.012) * 0.6;
                   const double snap = hp.highpass(rng.noise(), 4000.0) * hitEnvelope(t, 0.0002, 0.002) * 0.5;
                   return tick + body + snap;
               }),
        0.01);
}

Samples coin() {
    Samples s = blip(Wave::Square, midiToHz(83), 0.07, 0.05);   // B5
    Samples hi = blip(Wave::Square, midiToHz(88), 0.16, 0.06);  // E6
    // The second note enters at 55 ms, while the first still has 15 ms to run, so there is no gap
    // between them.
    mixInto(s, hi, framesFor(0.055));
    // One filter runs through the whole mix from front to back, since its state carries over; it
    // thins out the low end of both notes.
    Svf hp;
    for (float& v : s) v = hp.highpass(v, 700.0);
    return finish(s, 0.02, 0.8f);
}

Samples level() {
    Samples s = blip(Wave::Triangle, midiToHz(84), 0.12, 0.06);
    mixInto(s, bell(midiToHz(91), 0.35, 0.25), framesFor(0.06), 0.7f);
    return finish(s, 0.05, 0.85f);
}

Samples consola() {
    Samples s = sweptNoise(0.14, 300.0, 3500.0, 1.5, seedFrom("consola"));
    // The whoosh is turned down before the tones go in. The first tone enters at 0.11 s, under its
    // last 30 ms, and the second, at 1320 Hz, lies a fifth above 880 Hz.
    for (float& v : s) v *= 0.6f;
    mixInto(s, blip(Wave::Sine, 880.0, 0.09, 0.05), framesFor(0.11), 0.8f);
    mixInto(s, blip(Wave::Sine, 1320.0, 0.2, 0.08), framesFor(0.18), 0.8f);
    return finish(s, 0.04);
}

Samples cashmachine() {
    Samples s = thud(180.0, 110.0, 0.05, 0.12, 1.5f, seedFrom("cashmachine"));
    // The drawer noise has its own generator and seed, apart from the noise inside the thud.
    Rng rng(seedFrom("drawer"));
    Svf lp;
    Samples drawer =
        render(0.1, [&](double t) { return lp.lowpass(rng.noise(), 1800.0) * hitEnvelope(t, 0.001, 0.03); });
    mixInto(s, drawer, framesFor(0.03), 0.8f);
    mixInto(s, bell(midiToHz(96), 0.9, 0.5), framesFor(0.09), 0.7f);    // C7
    mixInto(s, bell(midiToHz(100), 0.8, 0.45), framesFor(0.17), 0.6f);  // E7
    return finish(s, 0.1);
}

Samples nocompra() {
    Samples s;
    for (int k = 0; k < 2; ++k) {
        // Created inside the loop, so both buzzes start from the same oscillator and filter state
        // and sound alike. The second starts at 0.2 s, after 50 ms of silence.
        Oscillator a(Wave::Saw), b(Wave::Saw);
        Svf lp;
        Samples buzz = render(0.15, [&](double t) {
            // Ramps of 5 ms up and 20 ms down avoid clicks. The 0.15 here must match the length
            // given to render, or the buzz is cut off early or the envelope goes negative.
            const double env = std::min(1.0, t / 0.005) * std::min(1.0, (0.15 - t) / 0.02);
            // Saws at 110 and 117 Hz beat 7 times a second, about one beat within the 0.15 s,
            // which gives the buzz its roughness.
            return lp.lowpass(a.next(110.0) + b.next(117.0), 1800.0) * env;
        });
        mixInto(s, buzz, framesFor(k * 0.2));
    }
    return finish(s, 0.01, 0.8f);
}

Samples escudo() {
    Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Saw);
    Svf bp;
    Samples s = render(0.75, [&](double t) {
        const double u = t / 0.75;
        // The pitch climbs two octaves, 220 to 880 Hz, while the filter centre climbs three, 500
        // to 4000 Hz, so the tone brightens faster than it rises.
        const double hz = 220.0 * std::pow(4.0, u);
        const double sweep = 500.0 * std::pow(8.0, u);
        const double v = a.next(hz) + b.next(hz * 1.007) + c.next(hz * 1.5);
        // The swell's argument stops at 1 when u reaches 0.83, about 0.63 s in; from there the
        // sweep is silent and the bells carry the end.
        return bp.bandpass(static_cast<float>(v), sweep, 3.0) * std::sin(kPi * std::min(1.0, u * 1.2));
    });
    for (int k = 0; k < 4; ++k)
        mixInto(s, bell(midiToHz(84 + k * 4), 0.35, 0.2), framesFor(0.2 + k * 0.1), 0.25f);
    return finish(s, 0.08);
}

Samples pila() {
    Oscillator osc(Wave::Square);
    Svf lp;
    Samples s = render(0.4, [&](double t) {
        // Reaches 1200 Hz at 0.35 s and goes on rising to the end, with a 4% warble 30 times a
        // second.
        const double hz = 200.0 * std::pow(6.0, t / 0.35) * (1.0 + 0.04 * std::sin(kTwoPi * 30.0 * t));
        return lp.lowpass(osc.next(hz), 3500.0) * std::min(1.0, t / 0.01) * std::min(1.0, (0.4 - t) / 0.05);
    });
    // Enters 10 ms before the sweep starts its 50 ms fade, so the bell takes over without a hole.
    mixInto(s, bell(midiToHz(91), 0.45, 0.25), framesFor(0.34), 0.9f);
    return finish(s, 0.05, 0.85f);
}

Samples flip() {
    Samples s = sweptNoise(0.3, 400.0, 2500.0, 2.0, seedFrom("flip"));
    // A rising C major arpeggio, 60 ms apart; the last note starts at 0.28 s, just before the
    // whoosh ends at 0.3 s.
    const int notes[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k)
        mixInto(s, blip(Wave::Triangle, midiToHz(notes[k]), 0.16, 0.07), framesFor(0.1 + k * 0.06), 0.9f);
    return finish(s, 0.05);
}

// A brassy note: a saw whose filter opens on the attack, with a late vibrato.
Samples brass(double freq, double seconds, double releaseSec) {
    Oscillator a(Wave::Saw), b(Wave::Saw);
    Svf lp;
    const Adsr env{0.015, 0.1, 0.8, releaseSec};
    // The release starts this long into the note, so that it finishes as the buffer ends; seconds
    // must exceed releaseSec.
    const double gate = seconds - releaseSec;
    return render(seconds, [&](double t) {
        // Notes shorter than 0.2 s, such as the quick ones in victory, stay steady.
        const double vib = 1.0 + (t > 0.2 ? 0.006 * std::sin(kTwoPi * 5.5 * t) : 0.0);
        const double e = env.at(t, gate);
        // The cutoff follows the envelope but is held back over the first 50 ms, which gives the
        // brassy attack. At a level of 0.8 it rests at 400 + 2560 = 2960 Hz.
        const double cutoff = 400.0 + 3200.0 * e * std::min(1.0, t / 0.05);
        return lp.lowpass(static_cast<float>(a.next(freq * vib) + 0.6 * b.next(freq * vib * 1.004)), cutoff,
                          0.9) *
               e;
    });
}

Samples victory() {
    Samples s;
    const int run[] = {67, 72, 76};  // G4 C5 E5
    // Notes of 0.16 s every 0.14 s overlap by 20 ms, so the run sounds joined.
    for (int k = 0; k < 3; ++k) mixInto(s, brass(midiToHz(run[k]), 0.16, 0.04), framesFor(k * 0.14));
    mixInto(s, brass(midiToHz(79), 0.3, 0.06), framesFor(0.42));  // G5
    mixInto(s, brass(midiToHz(76), 0.14, 0.04), framesFor(0.72));
    const int chord[] = {72, 76, 79, 84};  // C major, held
    // Four voices sound together, hence 0.55 for each. The chord starts at 0.86 s, exactly when
    // the note before it ends, and the thud below lands on the same moment.
    for (int n : chord) mixInto(s, brass(midiToHz(n), 1.4, 0.5), framesFor(0.86), 0.55f);
    mixInto(s, thud(120.0, 50.0, 0.3, 0.6, 0.5f, seedFrom("victory")), framesFor(0.86), 0.8f);
    return finish(s, 0.2);
}

Samples gameover() {
    Samples s;
    const int fall[] = {67, 66, 65};  // G4 F#4 F4
    for (int k = 0; k < 3; ++k) mixInto(s, brass(midiToHz(fall[k]), 0.42, 0.1), framesFor(k * 0.45));
    // The last note sags and wobbles.
    Oscillator a(Wave::Saw), b(Wave::Saw);
    Svf lp;
    const Adsr env{0.02, 0.2, 0.8, 0.4};
    // Slides from note 64 to 63 over the first second, then stays there. The second saw runs an
    // octave lower for weight, and the 0.4 s release from 0.9 s fills the buffer to 1.3 s.
    Samples last = render(1.3, [&](double t) {
        const double hz =
            midiToHz(64 - std::min(1.0, t / 1.0) * 1.0) * (1.0 + 0.012 * std::sin(kTwoPi * 6.0 * t));
        const double e = env.at(t, 0.9);
        return lp.lowpass(static_cast<float>(a.next(hz) + 0.6 * b.next(hz * 0.5)), 300.0 + 1500.0 * e, 1.2) *
               e;
    });
    mixInto(s, last, framesFor(1.35));
    return finish(s, 0.15);
}

Samples muerte() {
    Oscillator osc(Wave::Square);
    Svf lp;
    return finish(render(0.9,
                         [&](double t) {
                             // Falls three octaves, 800 to 100 Hz, by equal ratios: about 283 Hz
                             // at the halfway point, before the wobble.
                             const double hz =
                                 800.0 * std::pow(0.125, t / 0.9) * (1.0 + 0.08 * std::sin(kTwoPi * 9.0 * t));
                             return lp.lowpass(osc.next(hz), 2500.0) * (1.0 - t / 0.9);
                         }),
                  0.05);
}

Samples resucita() {
    Samples s;
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};
    // Bells start every 70 ms but ring for 0.6 s, so they pile up into a chord.
    for (int k = 0; k < 7; ++k) mixInto(s, bell(midiToHz(notes[k]), 0.6, 0.35), framesFor(k * 0.07), 0.6f);
    Samples shimmer = sweptNoise(0.9, 2000.0, 9000.0, 4.0, seedFrom("resucita"));
    mixInto(s, shimmer, 0, 0.3f);
    return finish(s, 0.12);
}

Samples nobatery() {
    Samples s;
    for (int k = 0; k < 2; ++k) {
        Oscillator osc(Wave::Square);
        Svf lp;
        // The second beep is about a fourth lower than the first.
        const double hz = k == 0 ? 988.0 : 740.0;
        Samples beep = render(0.13, [&](double t) {
            return lp.lowpass(osc.next(hz), 3000.0) * std::min(1.0, t / 0.004) *
                   std::min(1.0, (0.13 - t) / 0.01);
        });
        mixInto(s, beep, framesFor(k * 0.2));
    }
    return finish(s, 0.01, 0.75f);
}

Samples nofuel() {
    EngineVoice voice(carEngineTone(2), seedFrom("nofuel"));
    Rng rng(seedFrom("sputter"));
    OnePole smooth;  // misfires duck the sound in a few ms rather than clicking
    // Switches between 1.0 and 0.15. The test below runs once per sample: a switch comes after
    // about 670 samples on average at the start and about 220 near the end.
    double gate = 1.0;
    return finish(render(1.6,
                         [&](double t) {
                             const double u = t / 1.6;
                             // Misfires: the engine cuts out more often as it dies.
                             if (rng.uniform() < 0.0015 + 0.003 * u) gate = gate > 0.5 ? 0.15 : 1.0;
                             // The firing rate drops from 50 to 15 Hz while the volume falls to
                             // zero.
                             const double hz = 50.0 * (1.0 - 0.7 * u);
                             return voice.next(hz) * smooth.lowpass(static_cast<float>(gate), 150.0) *
                                    (1.0 - u);
                         }),
                  0.1);
}

Samples startengine() {
    Rng rng(seedFrom("starter"));
    Oscillator motor(Wave::Saw);
    Svf lp, bp;
    Samples s = render(0.65, [&](double t) {
        // The starter motor whirrs, lurching with each compression stroke.
        const double lurch = 0.55 + 0.45 * std::sin(kTwoPi * 7.0 * t);
        const double whirr = lp.lowpass(motor.next(160.0 + 30.0 * lurch), 1200.0);
        const double grind = bp.bandpass(rng.noise(), 900.0, 2.0) * 0.5;
        return (whirr + grind) * lurch * std::min(1.0, t / 0.02);
    });
    EngineVoice voice(carEngineTone(3), seedFrom("startengine"));
    Samples run = render(1.0, [&](double t) {
        // The engine catches at about 48 Hz, flares to 105 Hz at 0.25 s and settles at 50 Hz: the
        // bell-shaped term is the flare, the last term the rise to idle.
        const double hz =
            40.0 + 55.0 * std::exp(-std::pow((t - 0.25) / 0.18, 2.0)) + 10.0 * std::min(1.0, t / 0.2);
        return voice.next(hz) * std::min(1.0, t / 0.05);
    });
    // Starts 0.1 s before the starter motor stops, so the engine catches while it is still
    // turning.
    mixInto(s, run, framesFor(0.55), 1.4f);
    return finish(s, 0.15);
}

Samples aceleron() {
    EngineVoice voice(carEngineTone(5), seedFrom("aceleron"));
    return finish(render(1.0,
                         [&](double t) {
                             // Climbs from 45 to 135 Hz, then eases down to 95 Hz. Both branches
                             // give 135 at 0.7 s; change one and the other must follow, or the
                             // pitch jumps.
                             const double hz =
                                 t < 0.7 ? 45.0 * std::pow(3.0, t / 0.7) : 135.0 - 40.0 * (t - 0.7) / 0.3;
                             return voice.next(hz) * std::min(1.0, t / 0.03);
                         }),
                  0.15);
}

Samples frenazo() {
    Rng rng(seedFrom("frenazo"));
    Svf bp;
    Oscillator squeal(Wave::Triangle);
    return finish(
        render(0.5,
               [&](double t) {
                   const double hz = 1450.0 + 45.0 * std::sin(kTwoPi * 7.0 * t) + 30.0 * rng.noise();
                   const double tone = squeal.next(hz) + 0.3 * std::sin(kTwoPi * 2.0 * hz * t);
                   const double hiss = bp.bandpass(rng.noise(), 2600.0, 1.5);
                   // The level is still 0.4 at the end, so the closing fade in finish is what
                   // brings the squeal to silence.
                   return (tone * 0.7 + hiss * 0.5) * std::min(1.0, t / 0.008) * (1.0 - 0.6 * t / 0.5);
               }),
        0.06, 0.8f);
}

// The three variants share this recipe and differ in pitch, decay and noise seed.
Samples golpe(double fromHz, double toHz, double decaySec, std::uint64_t seed) {
    return finish(thud(fromHz, toHz, decaySec, 0.3, 0.7f, seed), 0.03);
}
Samples golpe1() {
    return golpe(140.0, 75.0, 0.07, seedFrom("golpe1"));
}
Samples golpe2() {
    return golpe(110.0, 60.0, 0.09, seedFrom("golpe2"));
}
Samples golpe3() {
    return golpe(170.0, 95.0, 0.06, seedFrom("golpe3"));
}

// A metallic hit: inharmonic ringing plus a bright noise burst.
Samples clank(double freq, double seconds, double decaySec, std::uint64_t seed) {
    Rng rng(seed);
    Svf bp;
    static const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    return render(seconds, [&](double t) {
        double ring = 0.0;
        // Higher partials die sooner, as decaySec / (1 + k): with 0.35 the fourth lasts about 0.09
        // s. The noise burst gets 0.4 of decaySec, leaving the ringing to finish the sound.
        for (int k = 0; k < 4; ++k)
            ring += std::sin(kTwoPi * freq * ratios[k] * t) * hitEnvelope(t, 0.0005, decaySec / (1.0 + k));
        const double burst = bp.bandpass(rng.noise(), 3200.0, 0.8) * hitEnvelope(t, 0.0005, decaySec * 0.4);
        return ring * 0.5 + burst;
    });
}

Samples crash1() {
    Samples s = clank(523.0, 0.9, 0.35, seedFrom("crash1"));
    mixInto(s, thud(120.0, 55.0, 0.12, 0.4, 0.8f, seedFrom("crash1b")), 0);
    // A higher, quieter clank 80 ms later reads as a second impact.
    mixInto(s, clank(790.0, 0.5, 0.2, seedFrom("crash1c")), framesFor(0.08), 0.6f);
    return finish(s, 0.1);
}

Samples crash2() {
    Samples s = thud(100.0, 45.0, 0.15, 0.5, 1.2f, seedFrom("crash2"));
    Rng rng(seedFrom("debris"));
    double at = 0.04;
    for (int k = 0; k < 9; ++k) {
        // Each piece of debris draws its own pitch, from 300 to 1200 Hz, and gets quieter in turn,
        // from 0.7 down to about 0.25.
        const double freq = 300.0 + rng.uniform() * 900.0;
        mixInto(s, clank(freq, 0.3, 0.08 + rng.uniform() * 0.08, rng.next()), framesFor(at),
                0.7f * (1.0f - k * 0.08f));
        // Gaps of 0.05 to 0.15 s keep the pieces from falling into a rhythm.
        at += 0.05 + rng.uniform() * 0.1;
    }
    return finish(s, 0.1);
}

Samples crash4() {
    Samples s = thud(90.0, 50.0, 0.12, 0.55, 0.5f, seedFrom("crash4"));
    Rng rng(seedFrom("crunch"));
    Svf lp;
    double grain = 0.0;
    Samples crunch = render(0.45, [&](double t) {
        // About one sample in 250 starts a new grain at a level of 0.4 to 1.0. Between grains the
        // level halves in roughly 1400 samples, and it stays at zero until the first one.
        if (rng.uniform() < 0.004) grain = 0.4 + rng.uniform() * 0.6;
        grain *= 0.9995;
        return lp.lowpass(rng.noise(), 2200.0) * grain * hitEnvelope(t, 0.002, 0.15);
    });
    mixInto(s, crunch, 0, 1.2f);
    return finish(s, 0.06);
}

Samples crash5() {
    Samples s = thud(90.0, 40.0, 0.2, 0.8, 1.0f, seedFrom("crash5"));
    Rng rng(seedFrom("sizzle"));
    Svf hp, lp;
    Samples sizzle = render(0.8, [&](double t) {
        // Both layers draw from one generator in turn, so they get different noise. The boom hits
        // at once, while the hiss takes 30 ms to rise and outlasts it.
        const double boom = lp.lowpass(rng.noise(), 700.0) * hitEnvelope(t, 0.002, 0.12) * 2.0;
        return boom + hp.highpass(rng.noise(), 5000.0) * hitEnvelope(t, 0.03, 0.25) * 0.4;
    });
    mixInto(s, sizzle, 0);
    return finish(s, 0.1);
}

Samples explosion() {
    Rng rng(seedFrom("explosion"));
    Svf lp;
    double phase = 0.0, crackle = 0.0;
    return finish(render(1.8,
                         [&](double t) {
                             // The roar darkens from 4000 Hz towards 200 Hz; after 0.25 s the
                             // cutoff is near 1600 Hz.
                             const double cutoff = 200.0 + 3800.0 * std::exp(-t / 0.25);
                             const double roar =
                                 lp.lowpass(rng.noise(), cutoff, 0.9) * hitEnvelope(t, 0.004, 0.45) * 2.5;
                             phase += (30.0 + 40.0 * std::exp(-t / 0.15)) / kSampleRate;
                             const double boom = std::sin(kTwoPi * phase) * hitEnvelope(t, 0.003, 0.35);
                             // Crackles become rarer as the blast fades. Each jumps to a random
                             // level and halves in about 34 samples, short enough to be heard as a
                             // snap.
                             if (rng.uniform() < 0.002 * std::exp(-t / 0.6)) crackle = rng.noise();
                             crackle *= 0.98;
                             // The layers can add up to well over full scale; the soft clip rounds
                             // the peaks before finish sets the level.
                             return softClip(static_cast<float>(roar + boom + crackle));
                         }),
                  0.3);
}

// Pairs a name with the function that renders it, so building the table renders nothing. A new
// effect needs an entry here to be reachable from outside; the entries are in alphabetical order.
const std::vector<Effect> kEffects = {
    {"aceleron", aceleron},
    {"boton", boton},
    {"cashmachine", cashmachine},
    {"coin", coin},
    {"consola", consola},
    {"crash1", crash1},
    {"crash2", crash2},
    {"crash4", crash4},
    {"crash5", crash5},
    {"escudo", escudo},
    {"explosion", explosion},
    {"flip", flip},
    {"frenazo", frenazo},
    {"gameover", gameover},
    {"golpe1", golpe1},
    {"golpe2", golpe2},
    {"golpe3", golpe3},
    {"level", level},
    {"muerte", muerte},
    {"nobatery", nobatery},
    {"nocompra", nocompra},
    {"nofuel", nofuel},
    {"pila", pila},
    {"resucita", resucita},
    {"startengine", startengine},
    {"victory", victory},
};

}  // namespace

// Returns a reference to the one table, which lasts as long as the program. The table is filled
// during static initialisation, so initialisers of globals elsewhere should not rely on it.
const std::vector<Effect>& effects() {
    return kEffects;
}

}  // namespace assetgen::sound
