#pragma once
/// The voices of the music: pitched instruments and a drum kit, each rendering one note.

#include <cstdint>

#include "tools/assetgen/sound/synth.h"

namespace assetgen::sound {

enum class Voice {
    Bass,     ///< saw and sub-octave square, filter closing after the attack
    Pad,      ///< detuned saws, slow attack, for held chords
    Pluck,    ///< bright square with a snappy filter, for stabs and arpeggios
    Lead,     ///< pulse with delayed vibrato, for melodies
    Bell,     ///< two-operator FM bell
    Marimba,  ///< wooden bar: fundamental and a fast-dying fourth harmonic
    Brass,    ///< saws with a filter that opens on the attack
    // The drums, from here on.
    Kick,
    Snare,
    HatClosed,
    HatOpen,
    Clap,
    Shaker,
    Tom,    ///< pitched drum; the note sets its pitch
    Crash,  ///< long cymbal that marks the start of a section
};

/// One note of `voice`: `gateSec` held, at `velocity` 0..1; the result includes its release tail.
/// Drums ignore the pitch except the tom. `seed` feeds the noise of the drums.
Samples renderNote(Voice voice, int midiNote, double gateSec, float velocity, std::uint64_t seed);

}  // namespace assetgen::sound
