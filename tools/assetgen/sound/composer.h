#pragma once
/// Turns a short description of a piece (tempo, key, chords, step patterns) into a Song:
/// drums, bass, chords, an arpeggio and a generated melody built as phrases (A A' B A'').

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/sound/sequencer.h"

namespace assetgen::sound {

/// Step strings have 16 steps per bar (16th notes) and repeat when shorter than the piece.
/// Drums: 'x' hit, 'o' soft hit, '.' none. Bass: 'r' root, 'o' root an octave up, 'f' fifth,
/// '3' third, '-' holds the note before, '.' rest. Chords and arpeggio: 'x' hit, '-' hold, '.' none.
struct DrumLine {
    Voice voice;
    std::string steps;
    float gain = 1.0f;
    int pitch = 45;  ///< for toms
};

struct Style {
    double bpm = 120.0;
    int bars = 8;
    int key = 36;                    ///< MIDI note of the tonic in the bass octave
    bool minor = false;
    std::vector<int> chords;         ///< scale degree (0 = tonic) of each bar's chord, cycled
    std::vector<DrumLine> drums;
    std::string bass;
    float bassGain = 0.6f;
    Voice chordVoice = Voice::Pad;
    std::string chordSteps = "x---------------";
    float chordGain = 0.5f;
    Voice arpVoice = Voice::Pluck;
    std::string arpSteps;            ///< empty: no arpeggio
    float arpGain = 0.35f;
    Voice leadVoice = Voice::Lead;
    int leadOctave = 2;              ///< octaves above `key` of the melody's tonic
    double leadDensity = 0.5;        ///< 0..1: how many of the steps start a note
    float leadGain = 0.6f;
    float echo = 0.3f;               ///< echo send of the lead and arpeggio
    std::uint64_t seed = 1;
};

Song compose(const Style& style);

}  // namespace assetgen::sound
