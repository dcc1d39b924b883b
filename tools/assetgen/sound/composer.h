#pragma once
/// Turns a description of a piece (one tempo and key, then a run of sections, each with its
/// chords, step patterns and melody) into a Song that loops from the last section to the first.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/sound/sequencer.h"

namespace assetgen::sound {

/// Step strings have 16 steps per bar (16th notes), count from the start of their section and
/// repeat when shorter than it.
/// Drums: 'x' hit, 'o' soft hit, '.' none. Bass: 'r' root, 'o' root an octave up, 'f' fifth,
/// '3' third, '-' holds the note before, '.' rest. Chords and arpeggio: 'x' hit, '-' hold, '.' none.
struct DrumLine {
    Voice voice;
    std::string steps;
    float gain = 1.0f;
    int pitch = 45;   ///< for toms
    int fromBar = 0;  ///< bars of the section that go by before the line comes in
};

/// The tune of a section: one of the piece's motifs in two-bar phrases, stated, moved up or down
/// the scale, stated again and brought home to the tonic at the section's end.
struct Melody {
    int motif = -1;  ///< index into Style::motifs; -1: no tune
    Voice voice = Voice::Lead;
    int octave = 2;  ///< octaves above the key of the tune's tonic
    float gain = 0.6f;
    bool ornament = false;  ///< passing notes through the longer gaps
    int harmony = 0;        ///< scale steps from the tune of a second line that follows it; 0: none
    Voice harmonyVoice = Voice::Lead;
    float harmonyGain = 0.35f;
};

struct Section {
    int bars = 8;
    std::vector<int> chords;  ///< scale degree (0 = tonic) of each bar's chord, cycled
    std::vector<DrumLine> drums;
    std::vector<DrumLine> fill;  ///< plays in place of the drums over the second half of the last bar
    bool crash = false;          ///< a cymbal on the first beat
    std::string bass;            ///< empty: no bass
    Voice chordVoice = Voice::Pad;
    std::string chordSteps;  ///< empty: no chords
    float chordGain = 0.5f;
    Voice arpVoice = Voice::Pluck;
    std::string arpSteps;  ///< empty: no arpeggio
    float arpGain = 0.35f;
    Melody melody;
};

struct Style {
    double bpm = 120.0;
    int key = 36;  ///< MIDI note of the tonic in the bass octave
    bool minor = false;
    float bassGain = 0.6f;
    float echo = 0.3f;              ///< echo send of the tunes and the arpeggio
    std::vector<double> motifs;     ///< 0..1 density (how many steps start a note) of each motif
    std::vector<Section> sections;  ///< in playing order; the last runs back into the first
    std::uint64_t seed = 1;
};

/// Bars of one time through all the sections.
int barsOf(const Style& style);

/// The Song, with Song::sectionBeats marking where each section starts.
Song compose(const Style& style);

}  // namespace assetgen::sound
