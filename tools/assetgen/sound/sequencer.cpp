#include "tools/assetgen/sound/sequencer.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

int loopFrames(const Song& song) { return static_cast<int>(std::lround(song.beats * 60.0 / song.bpm * kSampleRate)); }

namespace {

void addWrapped(Samples& loop, const Samples& note, long start) {
    const long n = static_cast<long>(loop.size());
    for (size_t i = 0; i < note.size(); ++i) loop[static_cast<size_t>((start + static_cast<long>(i)) % n)] += note[i];
}

}  // namespace

Samples renderLoop(const Song& song, std::uint64_t seed) {
    const int n = loopFrames(song);
    const double secPerBeat = 60.0 / song.bpm;
    Rng rng(seed);
    Samples left(n, 0.0f), right(n, 0.0f), send(n, 0.0f);
    for (const Part& part : song.parts) {
        Samples mono(n, 0.0f);
        for (const Note& note : part.notes) {
            const Samples s = renderNote(part.voice, note.pitch, note.beats * secPerBeat, note.velocity, rng.next());
            const long start = std::lround(note.beat * secPerBeat * kSampleRate) % n;
            addWrapped(mono, s, start);
        }
        // Equal-power pan.
        const double angle = (part.pan + 1.0) * kPi / 4.0;
        const float gl = static_cast<float>(std::cos(angle)) * part.gain;
        const float gr = static_cast<float>(std::sin(angle)) * part.gain;
        for (int i = 0; i < n; ++i) {
            left[i] += mono[i] * gl;
            right[i] += mono[i] * gr;
            send[i] += mono[i] * part.gain * part.echo;
        }
    }
    // Ping-pong echo as a few taps read round the loop, so it wraps like the notes do.
    const int delay = static_cast<int>(std::lround(song.echoBeats * secPerBeat * kSampleRate));
    if (delay > 0) {
        float g = 1.0f;
        for (int tap = 1; tap <= 5; ++tap) {
            g *= song.echoFeedback;
            Samples& side = tap % 2 ? right : left;
            const long shift = (static_cast<long>(delay) * tap) % n;
            for (int i = 0; i < n; ++i) side[static_cast<size_t>((i + shift) % n)] += send[i] * g;
        }
    }
    // Some voices carry a little DC; block it, running round the loop twice so the filter has settled.
    for (Samples* side : {&left, &right}) {
        OnePole dc;
        for (float v : *side) dc.lowpass(v, 15.0);
        for (float& v : *side) v -= dc.lowpass(v, 15.0);
    }
    float peak = 0.0f;
    for (int i = 0; i < n; ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    const float k = peak > 0.0f ? 1.2f / peak : 1.0f;
    Samples out(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        // A gentle limiter: full-scale peaks are squeezed, the body of the mix is left alone.
        out[2 * i] = 0.9f * std::tanh(left[i] * k) / std::tanh(1.2f);
        out[2 * i + 1] = 0.9f * std::tanh(right[i] * k) / std::tanh(1.2f);
    }
    return out;
}

}  // namespace assetgen::sound
