#include "tools/assetgen/sound/music.h"

#include <stdexcept>

namespace assetgen::sound {

namespace {

using V = Voice;

// Drum lines used by several pieces.
const DrumLine kFourKick{V::Kick, "x...x...x...x...", 1.0f};
const DrumLine kBackbeat{V::Snare, "....x.......x...", 0.7f};
const DrumLine kEighthHats{V::HatClosed, "x.o.x.o.x.o.x.o.", 0.35f};
const DrumLine kSixteenthHats{V::HatClosed, "xoooxoooxoooxooo", 0.3f};

std::vector<Track> makeTracks() {
    std::vector<Track> t;

    // World map: bright and welcoming, C major, I V vi IV.
    Style menu;
    menu.bpm = 118;
    menu.key = 36;
    menu.chords = {0, 4, 5, 3, 0, 4, 3, 4};
    menu.drums = {{V::Kick, "x.......x.x.....", 1.0f}, kBackbeat, kEighthHats};
    menu.bass = "r-..r-..r-.or-..";
    menu.chordVoice = V::Pad;
    menu.arpSteps = "x.x.x.x.x.x.x.x.";
    menu.arpVoice = V::Pluck;
    menu.leadVoice = V::Lead;
    menu.leadDensity = 0.55;
    menu.seed = 11;
    t.push_back({"menu", menu});

    // Garage: a laid-back minor groove with chord stabs.
    Style garage;
    garage.bpm = 104;
    garage.key = 38;
    garage.minor = true;
    garage.chords = {0, 6, 5, 6};
    garage.drums = {{V::Kick, "x.....x...x.....", 1.0f}, {V::Clap, "....x.......x...", 0.6f}, kSixteenthHats};
    garage.bass = "r..r..o.r.f.r..3";
    garage.chordVoice = V::Pluck;
    garage.chordSteps = "...x..x....x..x.";
    garage.chordGain = 0.4f;
    garage.leadVoice = V::Brass;
    garage.leadOctave = 2;
    garage.leadDensity = 0.4;
    garage.leadGain = 0.8f;
    garage.seed = 23;
    t.push_back({"garage", garage});

    // Result screen: mellow, G major, bells over a pad.
    Style finish;
    finish.bpm = 92;
    finish.bars = 4;
    finish.key = 43;
    finish.chords = {0, 5, 3, 4};
    finish.drums = {{V::Kick, "x.........x.....", 0.8f}, {V::Snare, "....o.......o...", 0.5f}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.5f}};
    finish.bass = "r---..r.f---....";
    finish.chordVoice = V::Pad;
    finish.arpVoice = V::Bell;
    finish.arpSteps = "x..x..x.x..x..x.";
    finish.arpGain = 0.25f;
    finish.leadVoice = V::Marimba;
    finish.leadDensity = 0.45;
    finish.seed = 37;
    t.push_back({"finish", finish});

    // Race 1: driving E minor, brass lead.
    Style race1;
    race1.bpm = 140;
    race1.key = 40;
    race1.minor = true;
    race1.chords = {0, 5, 2, 6};
    race1.drums = {kFourKick, kBackbeat, kSixteenthHats};
    race1.bass = "r.rorrororrorror";
    race1.chordVoice = V::Pluck;
    race1.chordSteps = "x..x..x...x..x..";
    race1.chordGain = 0.35f;
    race1.leadVoice = V::Brass;
    race1.leadDensity = 0.6;
    race1.leadGain = 0.8f;
    race1.seed = 41;
    t.push_back({"musica1", race1});

    // Race 2: rock shuffle in A major.
    Style race2;
    race2.bpm = 150;
    race2.key = 45;
    race2.chords = {0, 3, 4, 3};
    race2.drums = {{V::Kick, "x.....x.x.......", 1.0f}, kBackbeat, kEighthHats, {V::HatOpen, "..............x.", 0.3f}};
    race2.bass = "r.r.r.r.f.f.o.o.";
    race2.chordVoice = V::Brass;
    race2.chordSteps = "x-.x-.x-........";
    race2.chordGain = 0.35f;
    race2.leadVoice = V::Lead;
    race2.leadDensity = 0.65;
    race2.seed = 53;
    t.push_back({"musica2", race2});

    // Race 3: synth arpeggios in D minor.
    Style race3;
    race3.bpm = 132;
    race3.key = 38;
    race3.minor = true;
    race3.chords = {0, 5, 6, 0, 0, 5, 3, 4};
    race3.drums = {kFourKick, {V::Clap, "....x.......x...", 0.6f}, {V::HatOpen, "..x...x...x...x.", 0.3f}};
    race3.bass = "rrrrrrrrrrrrrrrr";
    race3.bassGain = 0.45f;
    race3.chordVoice = V::Pad;
    race3.arpSteps = "xxxxxxxxxxxxxxxx";
    race3.arpGain = 0.25f;
    race3.leadVoice = V::Lead;
    race3.leadDensity = 0.5;
    race3.seed = 67;
    t.push_back({"musica3", race3});

    // Race 4: bouncy chiptune in G major.
    Style race4;
    race4.bpm = 145;
    race4.key = 43;
    race4.chords = {0, 2, 3, 4};
    race4.drums = {{V::Kick, "x...x...x...x.x.", 1.0f}, kBackbeat, {V::HatClosed, "..x...x...x...x.", 0.35f}};
    race4.bass = "r.o.r.o.r.o.f.o.";
    race4.chordVoice = V::Pluck;
    race4.chordSteps = "..x...x...x...x.";
    race4.chordGain = 0.3f;
    race4.leadVoice = V::Lead;
    race4.leadOctave = 2;
    race4.leadDensity = 0.7;
    race4.seed = 79;
    t.push_back({"musica4", race4});

    // World 1, green and rainy: a pastoral F major with plucks and bells.
    Style loop1;
    loop1.bpm = 120;
    loop1.key = 41;
    loop1.chords = {0, 3, 5, 4};
    loop1.drums = {{V::Kick, "x.......x.......", 0.8f}, {V::Snare, "....o.......o...", 0.5f}, {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}};
    loop1.bass = "r---f---o---f---";
    loop1.chordVoice = V::Pad;
    loop1.chordGain = 0.4f;
    loop1.arpVoice = V::Pluck;
    loop1.arpSteps = "x.x.x.x.x.x.x.x.";
    loop1.leadVoice = V::Bell;
    loop1.leadDensity = 0.4;
    loop1.seed = 101;
    t.push_back({"loop1", loop1});

    // World 2, brown and dry: marimba over a dusty shaker groove in E minor.
    Style loop2;
    loop2.bpm = 112;
    loop2.key = 40;
    loop2.minor = true;
    loop2.chords = {0, 0, 5, 6};
    loop2.drums = {{V::Kick, "x..x......x.....", 0.9f}, {V::Tom, "......x.......x.", 0.5f, 52}, {V::Shaker, "xoxoxoxoxoxoxoxo", 0.5f}};
    loop2.bass = "r..r..f.r..r..o.";
    loop2.chordVoice = V::Marimba;
    loop2.chordSteps = "x..x..x.x..x..x.";
    loop2.chordGain = 0.35f;
    loop2.leadVoice = V::Pluck;
    loop2.leadDensity = 0.55;
    loop2.seed = 211;
    t.push_back({"loop2", loop2});

    // World 3, snowy: slow A minor, music-box bells and a soft pad.
    Style loop3;
    loop3.bpm = 90;
    loop3.bars = 4;
    loop3.key = 45;
    loop3.minor = true;
    loop3.chords = {0, 5, 2, 6};
    loop3.drums = {{V::Kick, "x.......x.......", 0.6f}, {V::HatClosed, "..x...x...x...x.", 0.25f}};
    loop3.bass = "r-------f-------";
    loop3.bassGain = 0.45f;
    loop3.chordVoice = V::Pad;
    loop3.arpVoice = V::Bell;
    loop3.arpSteps = "x.x.x.x.x.x.x.x.";
    loop3.arpGain = 0.3f;
    loop3.leadVoice = V::Bell;
    loop3.leadDensity = 0.45;
    loop3.echo = 0.45f;
    loop3.seed = 307;
    t.push_back({"loop3", loop3});

    // World 4, volcanic: a heavy C minor with toms and low brass.
    Style loop4;
    loop4.bpm = 96;
    loop4.bars = 4;
    loop4.key = 36;
    loop4.minor = true;
    loop4.chords = {0, 5, 3, 4};
    loop4.drums = {{V::Kick, "x..x..x...x.....", 1.0f}, {V::Snare, "....x.......x...", 0.7f},
                   {V::Tom, "............x.x.", 0.6f, 43}, {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.25f}};
    loop4.bass = "r-.r-.r-.r-.o-f-";
    loop4.bassGain = 0.7f;
    loop4.chordVoice = V::Brass;
    loop4.chordSteps = "x-------....x---";
    loop4.chordGain = 0.35f;
    loop4.leadVoice = V::Lead;
    loop4.leadDensity = 0.5;
    loop4.seed = 401;
    t.push_back({"loop4", loop4});
    return t;
}

}  // namespace

const std::vector<Track>& musicTracks() {
    static const std::vector<Track> tracks = makeTracks();
    return tracks;
}

const Track& musicTrack(const std::string& name) {
    for (const Track& t : musicTracks())
        if (t.name == name) return t;
    throw std::out_of_range("no music track " + name);
}

}  // namespace assetgen::sound
