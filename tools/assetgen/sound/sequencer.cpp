#include "tools/assetgen/sound/sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace assetgen::sound {

int loopFrames(const Song& song) {
    return 2 * static_cast<int>(std::lround(song.beats * 30.0 / song.bpm * kSampleRate));
}

namespace {

// dst[(start + i) % size] += src[i] * gain, as two straight runs.
void addWrapped(Samples& dst, const float* src, size_t count, size_t start, float gain) {
    const size_t first = std::min(count, dst.size() - start);
    for (size_t i = 0; i < first; ++i) dst[start + i] += src[i] * gain;
    for (size_t i = first; i < count; ++i) dst[i - first] += src[i] * gain;
}

bool usesNoise(Voice v) {
    switch (v) {
        case Voice::Snare:
        case Voice::HatClosed:
        case Voice::HatOpen:
        case Voice::Clap:
        case Voice::Shaker:
        case Voice::Crash:
            return true;
        default:
            return false;
    }
}

// A piece plays the same few notes over and over: each distinct one is rendered once, at full
// velocity, and scaled where it is mixed.
class NoteCache {
public:
    const Samples& note(Voice voice, int pitch, double gateSec, std::uint64_t seed) {
        const Key key{static_cast<int>(voice), pitch, gateSec, seed};
        auto it = m_notes.find(key);
        if (it == m_notes.end())
            it = m_notes.emplace(key, renderNote(voice, pitch, gateSec, 1.0f, seed)).first;
        return it->second;
    }

private:
    using Key = std::tuple<int, int, double, std::uint64_t>;
    std::map<Key, Samples> m_notes;
};

}  // namespace

Samples renderLoop(const Song& song, std::uint64_t seed) {
    const int n = loopFrames(song);
    const double secPerBeat = 60.0 / song.bpm;
    Rng rng(seed);
    NoteCache cache;
    Samples left(n, 0.0f), right(n, 0.0f), send(n, 0.0f);
    for (const Part& part : song.parts) {
        // Equal-power pan.
        const double angle = (part.pan + 1.0) * kPi / 4.0;
        const float gl = static_cast<float>(std::cos(angle)) * part.gain;
        const float gr = static_cast<float>(std::sin(angle)) * part.gain;
        const float ge = part.gain * part.echo;
        for (const Note& note : part.notes) {
            // Four takes of each noisy drum are enough for the ear not to hear a loop of one hit.
            const std::uint64_t take = usesNoise(part.voice) ? seed + rng.next() % 4 : 0;
            const Samples& s = cache.note(part.voice, note.pitch, note.beats * secPerBeat, take);
            const auto start = static_cast<size_t>(std::lround(note.beat * secPerBeat * kSampleRate) % n);
            addWrapped(left, s.data(), s.size(), start, note.velocity * gl);
            addWrapped(right, s.data(), s.size(), start, note.velocity * gr);
            if (ge > 0.0f) addWrapped(send, s.data(), s.size(), start, note.velocity * ge);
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
            addWrapped(side, send.data(), send.size(), static_cast<size_t>(shift), g);
        }
    }
    // Some voices carry a little DC; block it, the filter first run over the loop's last second
    // so that it comes to the start already settled, as it would going round.
    const size_t settle = std::min(left.size(), static_cast<size_t>(kSampleRate));
    for (Samples* side : {&left, &right}) {
        OnePole dc;
        for (size_t i = side->size() - settle; i < side->size(); ++i) dc.lowpass((*side)[i], 15.0);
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

Samples halfRateLoop(const Samples& stereoLoop) {
    const long n = static_cast<long>(stereoLoop.size() / 2);
    // Windowed-sinc low-pass, cut off a little under the new Nyquist frequency.
    constexpr int kTaps = 79, kHalf = kTaps / 2;
    constexpr double kCutoff = 0.22;  // of the original rate
    float taps[kTaps];
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k) {
        const double x = k - kHalf;
        const double sinc = x == 0.0 ? 2.0 * kCutoff : std::sin(kTwoPi * kCutoff * x) / (kPi * x);
        const double window =
            0.42 - 0.5 * std::cos(kTwoPi * k / (kTaps - 1)) + 0.08 * std::cos(2.0 * kTwoPi * k / (kTaps - 1));
        taps[k] = static_cast<float>(sinc * window);
        sum += taps[k];
    }
    for (float& t : taps) t = static_cast<float>(t / sum);
    Samples out(static_cast<size_t>(n));  // n / 2 frames of two channels
    Samples side(static_cast<size_t>(n + 2 * kHalf));
    for (int c = 0; c < 2; ++c) {
        for (long i = 0; i < n + 2 * kHalf; ++i)
            side[static_cast<size_t>(i)] = stereoLoop[static_cast<size_t>(((i - kHalf) % n + n) % n * 2 + c)];
        for (long j = 0; j < n / 2; ++j) {
            const float* x = side.data() + 2 * j;
            float acc = 0.0f;
            for (int k = 0; k < kTaps; ++k) acc += taps[k] * x[k];
            out[static_cast<size_t>(2 * j + c)] = acc;
        }
    }
    return out;
}

}  // namespace assetgen::sound
