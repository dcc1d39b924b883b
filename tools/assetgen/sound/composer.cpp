#include "tools/assetgen/sound/composer.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr double kStep = 0.25;  // beats per 16th step
constexpr int kPhraseSteps = 32;

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Scale {
    int key;
    const int* steps;
    /// MIDI note of a scale index counted from the tonic at `key`.
    int pitch(int index) const {
        return key + 12 * floorDiv(index, 7) + steps[index - 7 * floorDiv(index, 7)];
    }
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

char stepAt(const std::string& steps, int step) {
    return steps.empty() ? '.' : steps[step % steps.size()];
}

// Length in steps of the note starting at `step`: its '-' continuations.
int heldSteps(const std::string& steps, int step, int total) {
    int len = 1;
    while (step + len < total && stepAt(steps, step + len) == '-') ++len;
    return len;
}

int chordAt(const Section& s, int bar) {
    return s.chords[bar % s.chords.size()];
}

// Chords sit near the middle of their octave: high degrees are voiced an octave lower.
int voicedRoot(int degree) {
    return degree >= 4 ? degree - 7 : degree;
}

struct MotifNote {
    int step;   // within the two-bar phrase
    int steps;  // length
    int index;  // scale index, relative to the melody's tonic
};

struct Motif {
    std::vector<MotifNote> notes;
    int shift;  // scale steps the second phrase of a section moves the motif by
};

// A two-bar melodic idea: strong beats favoured, a breath at the end of the phrase.
Motif makeMotif(Rng& rng, double density) {
    std::vector<int> onsets{0};
    for (int s = 1; s < 28; ++s) {
        const double weight = s % 4 == 0 ? 1.0 : s % 2 == 0 ? 0.55 : 0.12;
        if (rng.uniform() < density * weight) onsets.push_back(s);
    }
    Motif motif;
    int index = 4;
    for (size_t k = 0; k < onsets.size(); ++k) {
        const int next = k + 1 < onsets.size() ? onsets[k + 1] : 30;
        static const int moves[] = {-2, -1, -1, 1, 1, 2, 2, 3, -3, -4};
        int move = moves[rng.range(0, 9)];
        if (index + move < 0 || index + move > 10) move = -move;  // turn back at the edges of the range
        index += move;
        motif.notes.push_back({onsets[k], std::min(8, next - onsets[k]), index});
    }
    static const int shifts[] = {1, -1, 2, -2};
    motif.shift = shifts[rng.range(0, 3)];
    return motif;
}

// The motif with a note that steps into each longer leap, halving the note before it.
std::vector<MotifNote> ornamented(const std::vector<MotifNote>& notes) {
    std::vector<MotifNote> out;
    for (size_t k = 0; k < notes.size(); ++k) {
        MotifNote n = notes[k];
        const bool hasNext = k + 1 < notes.size();
        const int gap = hasNext ? notes[k + 1].step - n.step : 0;
        if (!hasNext || gap < 4 || notes[k + 1].index == n.index) {
            out.push_back(n);
            continue;
        }
        const int target = notes[k + 1].index;
        const int dir = target > n.index ? 1 : -1;
        // Approach from the side the line comes from; from beyond when that is the note itself.
        const int approach = target - dir != n.index ? target - dir : target + dir;
        n.steps = gap / 2;
        out.push_back(n);
        out.push_back({n.step + gap / 2, std::min(8, gap - gap / 2), approach});
    }
    return out;
}

struct TuneNote {
    double beat, beats;
    int index;
    float velocity;
};

// Lays a phrase on bars `bar` and `bar`+1 of the section, fitting notes on beats to the chords.
void placePhrase(const Section& s, const std::vector<MotifNote>& phrase, int shift, int bar, bool cadence,
                 std::vector<TuneNote>& tune) {
    for (size_t k = 0; k < phrase.size(); ++k) {
        const MotifNote& m = phrase[k];
        const int noteBar = bar + m.step / 16;
        if (noteBar >= s.bars) break;
        const int degree = chordAt(s, noteBar);
        const bool rising = k > 0 && m.index > phrase[k - 1].index;
        // Strong beats land on the chord; the notes between pass through the scale.
        int index = m.step % 8 == 0 ? nearestChordTone(m.index + shift, degree, rising) : m.index + shift;
        int steps = m.steps;
        if (cadence && k + 1 == phrase.size()) {
            index = std::abs(index - 7) < std::abs(index) ? 7 : 0;  // come home to the tonic
            steps = kPhraseSteps - m.step - 2;
        }
        const float velocity = m.step % 8 == 0 ? 1.0f : 0.8f;
        tune.push_back({(bar * 16 + m.step) * kStep, steps * kStep * 0.9, index, velocity});
    }
}

// Statement, the motif moved along the scale, statement, and home at the section's end.
std::vector<TuneNote> tuneOf(const Section& s, const Motif& motif) {
    const std::vector<MotifNote> phrase = s.melody.ornament ? ornamented(motif.notes) : motif.notes;
    std::vector<TuneNote> tune;
    const int phrases = (s.bars + 1) / 2;
    for (int p = 0; p < phrases; ++p) {
        const bool cadence = p + 1 == phrases || p % 4 == 3;
        placePhrase(s, phrase, p % 4 == 1 ? motif.shift : 0, p * 2, cadence, tune);
    }
    return tune;
}

// Parts that share a voice and a mix render as one.
void addPart(Song& song, Part&& part) {
    if (part.notes.empty()) return;
    for (Part& p : song.parts) {
        if (p.voice == part.voice && p.gain == part.gain && p.pan == part.pan && p.echo == part.echo) {
            p.notes.insert(p.notes.end(), part.notes.begin(), part.notes.end());
            return;
        }
    }
    song.parts.push_back(std::move(part));
}

float drumPan(Voice v) {
    return v == Voice::HatClosed || v == Voice::Shaker ? 0.3f : 0.0f;
}

void addDrums(const Section& s, double startBeat, Song& song) {
    const int total = s.bars * 16;
    const int fillFrom = s.fill.empty() ? total : total - 8;
    auto hit = [&](Part& part, const DrumLine& d, char c, int i) {
        if (c == 'x' || c == 'o')
            part.notes.push_back({startBeat + i * kStep, kStep, d.pitch, c == 'x' ? 1.0f : 0.5f});
    };
    for (const DrumLine& d : s.drums) {
        Part part{d.voice, {}, d.gain, drumPan(d.voice)};
        for (int i = d.fromBar * 16; i < fillFrom; ++i) hit(part, d, stepAt(d.steps, i), i);
        addPart(song, std::move(part));
    }
    for (const DrumLine& d : s.fill) {
        Part part{d.voice, {}, d.gain, drumPan(d.voice)};
        for (int i = fillFrom; i < total; ++i) hit(part, d, stepAt(d.steps, i - (total - 16)), i);
        addPart(song, std::move(part));
    }
    if (s.crash) addPart(song, Part{Voice::Crash, {{startBeat, 1.0, 60, 1.0f}}, 0.45f, -0.3f});
}

void addHarmony(const Style& style, const Section& s, double startBeat, const Scale& bassScale,
                const Scale& chordScale, const Scale& arpScale, Song& song) {
    const int total = s.bars * 16;
    Part bass{Voice::Bass, {}, style.bassGain, 0.0f};
    for (int i = 0; i < total && !s.bass.empty(); ++i) {
        const int degree = chordAt(s, i / 16);
        int index;
        switch (stepAt(s.bass, i)) {
            case 'r':
                index = degree;
                break;
            case 'o':
                index = degree + 7;
                break;
            case 'f':
                index = degree + 4;
                break;
            case '3':
                index = degree + 2;
                break;
            default:
                continue;
        }
        const int len = heldSteps(s.bass, i, total);
        bass.notes.push_back(
            {startBeat + i * kStep, len * kStep * 0.85, bassScale.pitch(index), i % 4 == 0 ? 1.0f : 0.8f});
    }
    addPart(song, std::move(bass));

    Part chords{s.chordVoice, {}, s.chordGain, -0.25f, 0.1f};
    for (int i = 0; i < total; ++i) {
        if (stepAt(s.chordSteps, i) != 'x') continue;
        const int root = voicedRoot(chordAt(s, i / 16));
        const int len = heldSteps(s.chordSteps, i, total);
        for (int t : {0, 2, 4})
            chords.notes.push_back(
                {startBeat + i * kStep, len * kStep * 0.95, chordScale.pitch(root + t), 0.8f});
    }
    addPart(song, std::move(chords));

    Part arp{s.arpVoice, {}, s.arpGain, 0.4f, style.echo};
    int turn = 0;
    for (int i = 0; i < total; ++i) {
        if (stepAt(s.arpSteps, i) != 'x') continue;
        static const int climb[] = {0, 2, 4, 7, 4, 2};
        const int root = voicedRoot(chordAt(s, i / 16));
        arp.notes.push_back(
            {startBeat + i * kStep, kStep * 1.5, arpScale.pitch(root + climb[turn++ % 6]), 0.7f});
    }
    addPart(song, std::move(arp));
}

void addTune(const Style& style, const Section& s, double startBeat, const std::vector<Motif>& motifs,
             Song& song) {
    const Melody& m = s.melody;
    if (m.motif < 0) return;
    const int* steps = style.minor ? kMinor : kMajor;
    const Scale scale{style.key + 12 * m.octave, steps};
    const std::vector<TuneNote> tune = tuneOf(s, motifs.at(static_cast<size_t>(m.motif)));
    Part lead{m.voice, {}, m.gain, 0.1f, style.echo};
    Part second{m.harmonyVoice, {}, m.harmonyGain, -0.35f, style.echo};
    for (const TuneNote& n : tune) {
        lead.notes.push_back({startBeat + n.beat, n.beats, scale.pitch(n.index), n.velocity});
        if (m.harmony != 0)
            second.notes.push_back(
                {startBeat + n.beat, n.beats, scale.pitch(n.index + m.harmony), n.velocity * 0.9f});
    }
    addPart(song, std::move(lead));
    addPart(song, std::move(second));
}

}  // namespace

int barsOf(const Style& style) {
    int bars = 0;
    for (const Section& s : style.sections) bars += s.bars;
    return bars;
}

Song compose(const Style& style) {
    Song song;
    song.bpm = style.bpm;
    song.beats = barsOf(style) * 4;
    const int* steps = style.minor ? kMinor : kMajor;
    const Scale bassScale{style.key, steps};
    const Scale chordScale{style.key + 12, steps};
    const Scale arpScale{style.key + 24, steps};
    Rng rng(style.seed);
    std::vector<Motif> motifs;
    for (double density : style.motifs) motifs.push_back(makeMotif(rng, density));

    double beat = 0.0;
    for (const Section& s : style.sections) {
        song.sectionBeats.push_back(beat);
        addDrums(s, beat, song);
        addHarmony(style, s, beat, bassScale, chordScale, arpScale, song);
        addTune(style, s, beat, motifs, song);
        beat += s.bars * 4;
    }
    return song;
}

}  // namespace assetgen::sound
