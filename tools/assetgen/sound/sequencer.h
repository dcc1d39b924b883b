#pragma once
/// A small step sequencer: parts of timed notes rendered into one seamless stereo loop.

#include <cstdint>
#include <vector>

#include "tools/assetgen/sound/instruments.h"
#include "tools/assetgen/sound/synth.h"

namespace assetgen::sound {

struct Note {
    double beat;   ///< start, in beats from the loop start
    double beats;  ///< held length in beats
    int pitch;     ///< MIDI note number
    float velocity = 1.0f;
};

struct Part {
    Voice voice;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;   ///< -1 left .. 1 right
    float echo = 0.0f;  ///< send to the song's echo, 0..1
};

struct Song {
    double bpm = 120.0;
    int beats = 32;  ///< loop length
    std::vector<Part> parts;
    std::vector<double> sectionBeats;  ///< where each section of the piece starts
    double echoBeats = 0.75;           ///< echo delay
    float echoFeedback = 0.35f;
};

/// Frames of one loop of `song`, rounded to an even number so that the loop also halves exactly.
int loopFrames(const Song& song);

/// Renders `song` as interleaved stereo of exactly loopFrames(song) frames. Tails of notes that
/// run past the end, and the echoes, wrap round to the start, so the file loops without a seam.
Samples renderLoop(const Song& song, std::uint64_t seed);

/// A stereo loop at half the sample rate: low-passed below the new Nyquist frequency and taking
/// every other frame, the filter reading round the loop so the seam stays whole. The loop must
/// have an even number of frames.
Samples halfRateLoop(const Samples& stereoLoop);

}  // namespace assetgen::sound
