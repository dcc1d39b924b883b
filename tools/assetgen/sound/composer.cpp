#include "tools/assetgen/sound/composer.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr double kStep = 0.25;  // beats per 16th step

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Scale {
    int key;
    const int* steps;
    /// MIDI note of a scale index counted from the tonic at `key`.
    int pitch(int index) const { return key + 12 * floorDiv(index, 7) + steps[index - 7 * floorDiv(index, 7)]; }
};

bool isChordTone(int index, int degree) {
    const int r = ((index - degree) % 7 + 7) % 7;
    return r == 0 || r == 2 || r == 4;
}

// The chord tone nearest `index`, looking first in the direction the line is moving.
int nearestChordTone(int index, int degree, bool rising) {
    const int first = rising ? 1 : -1;
    for (int d = 0; d < 4; ++d) {
        if (isChordTone(index + first * d, degree)) return index + first * d;
        if (isChordTone(index - first * d, degree)) return index - first * d;
    }
    return index;
}

char stepAt(const std::string& steps, int step) { return steps.empty() ? '.' : steps[step % steps.size()]; }

// Length in steps of the note starting at `step`: its '-' continuations.
int heldSteps(const std::string& steps, int step, int total) {
    int len = 1;
    while (step + len < total && stepAt(steps, step + len) == '-') ++len;
    return len;
}

int chordAt(const Style& s, int bar) { return s.chords[bar % s.chords.size()]; }

struct MotifNote {
    int step;    // within the two-bar phrase
    int steps;   // length
    int index;   // scale index, relative to the melody's tonic
};

// A two-bar melodic idea: strong beats favoured, a breath at the end of the phrase.
std::vector<MotifNote> makeMotif(Rng& rng, double density) {
    std::vector<int> onsets{0};
    for (int s = 1; s < 28; ++s) {
        const double weight = s % 4 == 0 ? 1.0 : s % 2 == 0 ? 0.55 : 0.12;
        if (rng.uniform() < density * weight) onsets.push_back(s);
    }
    std::vector<MotifNote> notes;
    int index = 4;
    for (size_t k = 0; k < onsets.size(); ++k) {
        const int next = k + 1 < onsets.size() ? onsets[k + 1] : 30;
        static const int moves[] = {-2, -1, -1, 1, 1, 2, 2, 3, -3, -4};
        int move = moves[rng.range(0, 9)];
        if (index + move < 0 || index + move > 10) move = -move;  // turn back at the edges of the range
        index += move;
        notes.push_back({onsets[k], std::min(8, next - onsets[k]), index});
    }
    return notes;
}

// Places a motif on bars `bar` and `bar`+1, fitting the notes on beats to those bars' chords.
void placeMotif(const Style& s, const Scale& melody, const std::vector<MotifNote>& motif, int bar, bool cadence,
                Part& lead) {
    for (size_t k = 0; k < motif.size(); ++k) {
        const MotifNote& m = motif[k];
        const int noteBar = bar + m.step / 16;
        if (noteBar >= s.bars) break;
        const int degree = chordAt(s, noteBar);
        const bool rising = k > 0 && m.index > motif[k - 1].index;
        // Strong beats land on the chord; the notes between pass through the scale.
        int index = m.step % 8 == 0 ? nearestChordTone(m.index, degree, rising) : m.index;
        int steps = m.steps;
        if (cadence && k + 1 == motif.size()) {
            index = std::abs(index - 7) < std::abs(index) ? 7 : 0;  // come home to the tonic
            steps = 32 - m.step - 2;
        }
        const float velocity = m.step % 8 == 0 ? 1.0f : 0.8f;
        lead.notes.push_back({(bar * 16 + m.step) * kStep, steps * kStep * 0.9, melody.pitch(index), velocity});
    }
}

}  // namespace

Song compose(const Style& s) {
    Song song;
    song.bpm = s.bpm;
    song.beats = s.bars * 4;
    const int* steps = s.minor ? kMinor : kMajor;
    const Scale bassScale{s.key, steps};
    const Scale chordScale{s.key + 12, steps};
    const Scale arpScale{s.key + 24, steps};
    const Scale melody{s.key + 12 * s.leadOctave, steps};
    const int total = s.bars * 16;
    Rng rng(s.seed);

    for (const DrumLine& d : s.drums) {
        Part part{d.voice, {}, d.gain, d.voice == Voice::HatClosed || d.voice == Voice::Shaker ? 0.3f : 0.0f};
        for (int i = 0; i < total; ++i) {
            const char c = stepAt(d.steps, i);
            if (c == 'x' || c == 'o') part.notes.push_back({i * kStep, kStep, d.pitch, c == 'x' ? 1.0f : 0.5f});
        }
        song.parts.push_back(std::move(part));
    }

    Part bass{Voice::Bass, {}, s.bassGain, 0.0f};
    for (int i = 0; i < total; ++i) {
        const char c = stepAt(s.bass, i);
        const int degree = chordAt(s, i / 16);
        int index;
        switch (c) {
            case 'r': index = degree; break;
            case 'o': index = degree + 7; break;
            case 'f': index = degree + 4; break;
            case '3': index = degree + 2; break;
            default: continue;
        }
        const int len = heldSteps(s.bass, i, total);
        bass.notes.push_back({i * kStep, len * kStep * 0.85, bassScale.pitch(index), i % 4 == 0 ? 1.0f : 0.8f});
    }
    song.parts.push_back(std::move(bass));

    Part chords{s.chordVoice, {}, s.chordGain, -0.25f, 0.1f};
    for (int i = 0; i < total; ++i) {
        if (stepAt(s.chordSteps, i) != 'x') continue;
        const int degree = chordAt(s, i / 16);
        // Keep the voicing near the middle: high degrees sit an octave lower.
        const int root = degree >= 4 ? degree - 7 : degree;
        const int len = heldSteps(s.chordSteps, i, total);
        for (int t : {0, 2, 4}) chords.notes.push_back({i * kStep, len * kStep * 0.95, chordScale.pitch(root + t), 0.8f});
    }
    song.parts.push_back(std::move(chords));

    if (!s.arpSteps.empty()) {
        Part arp{s.arpVoice, {}, s.arpGain, 0.4f, s.echo};
        int turn = 0;
        for (int i = 0; i < total; ++i) {
            if (stepAt(s.arpSteps, i) != 'x') continue;
            static const int climb[] = {0, 2, 4, 7, 4, 2};
            const int degree = chordAt(s, i / 16);
            const int root = degree >= 4 ? degree - 7 : degree;
            arp.notes.push_back({i * kStep, kStep * 1.5, arpScale.pitch(root + climb[turn++ % 6]), 0.7f});
        }
        song.parts.push_back(std::move(arp));
    }

    Part lead{s.leadVoice, {}, s.leadGain, 0.1f, s.echo};
    const std::vector<MotifNote> a = makeMotif(rng, s.leadDensity);
    const std::vector<MotifNote> b = makeMotif(rng, s.leadDensity * 1.1);
    const int phrases = (s.bars + 1) / 2;
    for (int p = 0; p < phrases; ++p) {
        const bool last = p + 1 == phrases;
        const bool contrast = phrases >= 4 && p % 4 == 2;
        placeMotif(s, melody, contrast ? b : a, p * 2, last, lead);
    }
    song.parts.push_back(std::move(lead));
    return song;
}

}  // namespace assetgen::sound
