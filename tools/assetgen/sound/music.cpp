#include "tools/assetgen/sound/music.h"

#include <stdexcept>

namespace assetgen::sound {

namespace {

using V = Voice;

// Drum lines and fills used by several pieces.
const DrumLine kFourKick{V::Kick, "x...x...x...x...", 1.0f};
const DrumLine kHalfKick{V::Kick, "x.......x.......", 0.9f};
const DrumLine kBackbeat{V::Snare, "....x.......x...", 0.7f};
const DrumLine kHalfSnare{V::Snare, "........x.......", 0.7f};
const DrumLine kEighthHats{V::HatClosed, "x.o.x.o.x.o.x.o.", 0.35f};
const DrumLine kSixteenthHats{V::HatClosed, "xoooxoooxoooxooo", 0.3f};
const DrumLine kOffbeatOpenHat{V::HatOpen, "..x...x...x...x.", 0.3f};
const std::vector<DrumLine> kSnareRoll{{V::Snare, "........x.x.xxxx", 0.6f}, {V::Kick, "........x.......", 0.9f}};
const std::vector<DrumLine> kTomFill{{V::Tom, "........x.x.....", 0.6f, 50}, {V::Tom, "............x.x.", 0.65f, 43},
                                     {V::Kick, "........x.......", 0.9f}};

// The same section again with one more drum line.
Section with(Section s, const DrumLine& extra) {
    s.drums.push_back(extra);
    return s;
}

Track menuTrack() {
    // World map: bright and welcoming, C major. A (I V vi IV) with a pulse lead, B moves to
    // IV V iii vi at half time with bells, A returns in thirds, a breakdown lets the theme ring
    // out on bells over the arpeggio, and A comes back once more with passing notes.
    Style s;
    s.bpm = 118;
    s.key = 36;
    s.motifs = {0.55, 0.4};
    s.seed = 11;
    Section a;
    a.chords = {0, 4, 5, 3};
    a.drums = {{V::Kick, "x.......x.x.....", 1.0f}, kBackbeat, kEighthHats};
    a.crash = true;
    a.bass = "r-..r-..r-.or-..";
    a.chordSteps = "x---------------";
    a.arpSteps = "x.x.x.x.x.x.x.x.";
    a.melody = {.motif = 0, .voice = V::Lead};
    Section b;
    b.chords = {3, 4, 2, 5};
    b.drums = {kHalfKick, kHalfSnare, {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}};
    b.fill = kSnareRoll;
    b.bass = "r-------f---r---";
    b.chordVoice = V::Pluck;
    b.chordSteps = "x..x..x...x..x..";
    b.chordGain = 0.35f;
    b.melody = {.motif = 1, .voice = V::Bell, .octave = 3, .gain = 0.5f};
    Section a2 = with(a, {V::HatOpen, "..............x.", 0.3f});
    a2.arpVoice = V::Bell;
    a2.arpGain = 0.25f;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Bell;
    Section c;
    c.chords = {5, 3, 0, 4};
    c.drums = {{V::Kick, "x...x...x...x...", 0.8f, 45, 4}, {V::HatClosed, "x.o.x.o.x.o.x.o.", 0.3f, 45, 2}};
    c.fill = kSnareRoll;
    c.bass = "r---------------";
    c.chordSteps = "x---------------";
    c.arpSteps = "xxxxxxxxxxxxxxxx";
    c.arpGain = 0.25f;
    c.melody = {.motif = 0, .voice = V::Bell, .octave = 3, .gain = 0.45f};
    Section a3 = with(a, kSixteenthHats);
    a3.fill = kTomFill;
    a3.melody.ornament = true;
    a3.melody.harmony = 2;
    a3.melody.harmonyVoice = V::Pluck;
    s.sections = {a, b, a2, c, a3};
    return {"menu", s};
}

Track garageTrack() {
    // Garage: a laid-back D minor groove. A is clap and chord stabs under a brass tune on
    // i VII VI VII; B opens into VI III VII i with marimba over a pad; A returns with twin brass
    // and passing notes; a breakdown on iv v i brings the brass theme back on a pulse lead.
    Style s;
    s.bpm = 104;
    s.key = 38;
    s.minor = true;
    s.motifs = {0.4, 0.35};
    s.seed = 23;
    Section a;
    a.chords = {0, 6, 5, 6};
    a.drums = {{V::Kick, "x.....x...x.....", 1.0f}, {V::Clap, "....x.......x...", 0.6f}, kSixteenthHats};
    a.crash = true;
    a.bass = "r..r..o.r.f.r..3";
    a.chordVoice = V::Pluck;
    a.chordSteps = "...x..x....x..x.";
    a.chordGain = 0.4f;
    a.melody = {.motif = 0, .voice = V::Brass, .gain = 0.8f};
    Section b;
    b.chords = {5, 2, 6, 0};
    b.drums = {kHalfKick, {V::Clap, "........x.......", 0.5f}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.5f}};
    b.fill = kTomFill;
    b.bass = "r---r---f---o---";
    b.chordSteps = "x---------------";
    b.chordGain = 0.45f;
    b.melody = {.motif = 1, .voice = V::Marimba, .octave = 3, .gain = 0.7f};
    Section a2 = with(a, {V::HatOpen, "......x.......x.", 0.25f});
    a2.arpVoice = V::Bell;
    a2.arpSteps = "x.......x.......";
    a2.arpGain = 0.2f;
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Brass;
    a2.melody.harmonyGain = 0.45f;
    Section c;
    c.chords = {3, 4, 0, 0};
    c.drums = {{V::HatClosed, "x.o.x.o.x.o.x.o.", 0.3f}, {V::Kick, "x.....x...x.....", 0.9f, 45, 4}};
    c.fill = kSnareRoll;
    c.bass = "r-------r-------";
    c.chordSteps = "x---------------";
    c.arpSteps = "x..x..x.x..x..x.";
    c.arpGain = 0.3f;
    c.melody = {.motif = 0, .voice = V::Lead, .octave = 3, .gain = 0.5f};
    s.sections = {a, b, a2, c};
    return {"garage", s};
}

Track finishTrack() {
    // Result screen: mellow G major. A is marimba over a pad and bells on I vi IV V; B turns to
    // IV I ii V with a bell tune and plucked chords; A returns with the marimba in thirds.
    Style s;
    s.bpm = 92;
    s.key = 43;
    s.motifs = {0.45, 0.35};
    s.seed = 37;
    Section a;
    a.chords = {0, 5, 3, 4};
    a.drums = {{V::Kick, "x.........x.....", 0.8f}, {V::Snare, "....o.......o...", 0.5f}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.5f}};
    a.bass = "r---..r.f---....";
    a.chordSteps = "x---------------";
    a.arpVoice = V::Bell;
    a.arpSteps = "x..x..x.x..x..x.";
    a.arpGain = 0.25f;
    a.melody = {.motif = 0, .voice = V::Marimba};
    Section b;
    b.chords = {3, 0, 1, 4};
    b.drums = {{V::Kick, "x.......x.......", 0.7f}, {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}};
    b.fill = {{V::Tom, "........x...x...", 0.45f, 50}, {V::Tom, "..............x.", 0.5f, 43}};
    b.bass = "r-------o-------";
    b.chordVoice = V::Pluck;
    b.chordSteps = "x..x..x.x..x..x.";
    b.chordGain = 0.3f;
    b.melody = {.motif = 1, .voice = V::Bell, .octave = 3, .gain = 0.5f};
    Section a2 = with(a, {V::HatClosed, "..x...x...x...x.", 0.25f});
    a2.fill = {{V::Snare, "........o.o.oooo", 0.5f}};
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Marimba;
    a2.melody.harmonyGain = 0.4f;
    s.sections = {a, b, a2};
    return {"finish", s};
}

// The four race tracks share a shape, A B A' C B' A'', in which each return is varied.
Track raceTrack(const char* name, Style s, Section a, Section b, Section c) {
    Section a2 = a;
    a2.crash = true;
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    if (a2.arpSteps.empty()) {
        a2.arpSteps = "x.x.x.x.x.x.x.x.";
        a2.arpGain = 0.25f;
    }
    Section b2 = with(b, kSixteenthHats);
    b2.crash = true;
    b2.melody.ornament = true;
    b2.melody.harmony = -2;
    b2.melody.harmonyVoice = V::Bell;
    Section a3 = a;
    a3.fill = kTomFill;
    a3.melody.harmony = 2;
    s.sections = {a, b, a2, c, b2, a3};
    return {name, s};
}

Track race1Track() {
    // Driving E minor, four on the floor. A: brass over chord stabs on i VI III VII. B: iv i v VI
    // with a high pulse lead over a pad and open hats. C: a breakdown on VI VII i whose kick
    // comes back halfway. Returns: brass with passing notes and a third below; B in thirds on
    // bells over sixteenth hats; A with a pulse line a third above.
    Style s;
    s.bpm = 140;
    s.key = 40;
    s.minor = true;
    s.motifs = {0.6, 0.45};
    s.seed = 41;
    Section a;
    a.chords = {0, 5, 2, 6};
    a.drums = {kFourKick, kBackbeat, kSixteenthHats};
    a.crash = true;
    a.bass = "r.rorrororrorror";
    a.chordVoice = V::Pluck;
    a.chordSteps = "x..x..x...x..x..";
    a.chordGain = 0.35f;
    a.melody = {.motif = 0, .voice = V::Brass, .gain = 0.8f, .harmonyVoice = V::Lead};
    Section b;
    b.chords = {3, 0, 4, 5};
    b.drums = {kHalfKick, kBackbeat, kOffbeatOpenHat};
    b.fill = kSnareRoll;
    b.bass = "r---r-r-f---f-f-";
    b.chordSteps = "x-------x-------";
    b.chordGain = 0.45f;
    b.melody = {.motif = 1, .voice = V::Lead, .octave = 3, .gain = 0.55f};
    Section c;
    c.chords = {5, 6, 0, 0};
    c.drums = {{V::HatClosed, "x.o.x.o.x.o.x.o.", 0.3f}, {V::Kick, "x...x...x...x...", 1.0f, 45, 4}};
    c.fill = kSnareRoll;
    c.bass = "r-------r-------";
    c.chordSteps = "x---------------";
    c.arpSteps = "xxxxxxxxxxxxxxxx";
    c.arpGain = 0.3f;
    return raceTrack("musica1", s, a, b, c);
}

Track race2Track() {
    // Rock shuffle in A major. A: brass stabs on I IV V IV with a pulse lead. B: vi IV I V, the
    // brass taking the tune over a pad. C: half time on ii V I vi with the theme on bells.
    Style s;
    s.bpm = 150;
    s.key = 45;
    s.motifs = {0.65, 0.5};
    s.seed = 53;
    Section a;
    a.chords = {0, 3, 4, 3};
    a.drums = {{V::Kick, "x.....x.x.......", 1.0f}, kBackbeat, kEighthHats, {V::HatOpen, "..............x.", 0.3f}};
    a.crash = true;
    a.bass = "r.r.r.r.f.f.o.o.";
    a.chordVoice = V::Brass;
    a.chordSteps = "x-.x-.x-........";
    a.chordGain = 0.35f;
    a.melody = {.motif = 0, .voice = V::Lead};
    Section b;
    b.chords = {5, 3, 0, 4};
    b.drums = {{V::Kick, "x.......x.x.....", 1.0f}, kBackbeat, {V::HatOpen, "x...x...x...x...", 0.25f}};
    b.fill = kTomFill;
    b.bass = "r---r---o---f---";
    b.chordSteps = "x-------x-------";
    b.chordGain = 0.4f;
    b.melody = {.motif = 1, .voice = V::Brass, .gain = 0.7f};
    Section c;
    c.chords = {1, 4, 0, 5};
    c.drums = {{V::Kick, "x...............", 1.0f}, kHalfSnare, {V::HatClosed, "xoooxoooxoooxooo", 0.25f}};
    c.fill = kSnareRoll;
    c.bass = "r-------f-------";
    c.chordVoice = V::Pluck;
    c.chordSteps = "x..x..x...x..x..";
    c.chordGain = 0.3f;
    c.melody = {.motif = 0, .voice = V::Bell, .octave = 3, .gain = 0.45f};
    return raceTrack("musica2", s, a, b, c);
}

Track race3Track() {
    // Synth arpeggios in D minor. A: sixteenth arpeggio and a pad under a pulse lead on
    // i VI VII i i VI iv v. B: iv v VI VII with brass over bell eighths. C: the drums drop out
    // and come back, B's tune high on the pulse lead.
    Style s;
    s.bpm = 132;
    s.key = 38;
    s.minor = true;
    s.bassGain = 0.45f;
    s.motifs = {0.5, 0.45};
    s.seed = 67;
    Section a;
    a.chords = {0, 5, 6, 0, 0, 5, 3, 4};
    a.drums = {kFourKick, {V::Clap, "....x.......x...", 0.6f}, kOffbeatOpenHat};
    a.crash = true;
    a.bass = "rrrrrrrrrrrrrrrr";
    a.chordSteps = "x---------------";
    a.arpSteps = "xxxxxxxxxxxxxxxx";
    a.arpGain = 0.25f;
    a.melody = {.motif = 0, .voice = V::Lead, .harmonyVoice = V::Bell};
    Section b;
    b.chords = {3, 4, 5, 6};
    b.drums = {kHalfKick, {V::Clap, "........x.......", 0.6f}, {V::HatClosed, "xoooxoooxoooxooo", 0.25f}};
    b.fill = kTomFill;
    b.bass = "r---r---r---r---";
    b.chordSteps = "x---------------";
    b.arpVoice = V::Bell;
    b.arpSteps = "x.x.x.x.x.x.x.x.";
    b.arpGain = 0.25f;
    b.melody = {.motif = 1, .voice = V::Brass, .gain = 0.6f};
    Section c;
    c.chords = {5, 3, 0, 4};
    c.drums = {{V::Kick, "x...x...x...x...", 1.0f, 45, 4}, {V::HatOpen, "..x...x...x...x.", 0.25f, 45, 2}};
    c.fill = kSnareRoll;
    c.bass = "r-------r-------";
    c.chordSteps = "x---------------";
    c.arpSteps = "xxxxxxxxxxxxxxxx";
    c.arpGain = 0.25f;
    c.melody = {.motif = 1, .voice = V::Lead, .octave = 3, .gain = 0.45f};
    return raceTrack("musica3", s, a, b, c);
}

Track race4Track() {
    // Bouncy chiptune in G major. A: pulse lead over plucked offbeats on I iii IV V. B: vi IV V I
    // with marimba, bell eighths and a pad. C: IV V at half time, the theme on bells over a
    // sixteenth arpeggio.
    Style s;
    s.bpm = 145;
    s.key = 43;
    s.motifs = {0.7, 0.5};
    s.seed = 79;
    Section a;
    a.chords = {0, 2, 3, 4};
    a.drums = {{V::Kick, "x...x...x...x.x.", 1.0f}, kBackbeat, {V::HatClosed, "..x...x...x...x.", 0.35f}};
    a.crash = true;
    a.bass = "r.o.r.o.r.o.f.o.";
    a.chordVoice = V::Pluck;
    a.chordSteps = "..x...x...x...x.";
    a.chordGain = 0.3f;
    a.melody = {.motif = 0, .voice = V::Lead, .harmonyVoice = V::Pluck, .harmonyGain = 0.3f};
    Section b;
    b.chords = {5, 3, 4, 0};
    b.drums = {kHalfKick, {V::Snare, "....x..x....x...", 0.7f}, kSixteenthHats};
    b.fill = kSnareRoll;
    b.bass = "r.r.r.r.f.f.f.f.";
    b.chordSteps = "x-------x-------";
    b.chordGain = 0.35f;
    b.arpVoice = V::Bell;
    b.arpSteps = "x.x.x.x.x.x.x.x.";
    b.arpGain = 0.2f;
    b.melody = {.motif = 1, .voice = V::Marimba, .octave = 3, .gain = 0.6f};
    Section c;
    c.chords = {3, 4, 3, 4};
    c.drums = {{V::Kick, "x.......x.......", 1.0f}, kHalfSnare, {V::HatClosed, "..x...x...x...x.", 0.3f}};
    c.fill = kTomFill;
    c.bass = "r-------o-------";
    c.chordSteps = "x---------------";
    c.chordGain = 0.4f;
    c.arpSteps = "xxxxxxxxxxxxxxxx";
    c.arpGain = 0.25f;
    c.melody = {.motif = 0, .voice = V::Bell, .octave = 3, .gain = 0.45f};
    return raceTrack("musica4", s, a, b, c);
}

Track loop1Track() {
    // World 1, green and rainy: pastoral F major. A: bells over a plucked arpeggio on
    // I IV vi V. B: ii V I IV with a plucked tune over tom and shaker. A returns in thirds with
    // hats; C, a soft breakdown on vi IV I V, rains bell sixteenths under B's tune.
    Style s;
    s.bpm = 120;
    s.key = 41;
    s.motifs = {0.4, 0.45};
    s.seed = 101;
    Section a;
    a.chords = {0, 3, 5, 4};
    a.drums = {{V::Kick, "x.......x.......", 0.8f}, {V::Snare, "....o.......o...", 0.5f}, {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}};
    a.bass = "r---f---o---f---";
    a.chordSteps = "x---------------";
    a.chordGain = 0.4f;
    a.arpSteps = "x.x.x.x.x.x.x.x.";
    a.melody = {.motif = 0, .voice = V::Bell};
    Section b;
    b.chords = {1, 4, 0, 3};
    b.drums = {{V::Kick, "x.....x.x.......", 0.8f}, {V::Tom, "....x.......x...", 0.4f, 55}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.4f}};
    b.fill = {{V::Tom, "........x.x.....", 0.45f, 55}, {V::Tom, "............x.x.", 0.5f, 48}};
    b.bass = "r..r..r.f..f..f.";
    b.chordSteps = "x-------x-------";
    b.chordGain = 0.4f;
    b.melody = {.motif = 1, .voice = V::Pluck, .gain = 0.5f};
    Section a2 = with(a, {V::HatClosed, "..x...x...x...x.", 0.25f});
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Bell;
    Section c;
    c.chords = {5, 3, 0, 4};
    c.drums = {{V::Shaker, "x.xxx.xxx.xxx.xx", 0.35f}, {V::Kick, "x.......x.......", 0.7f, 45, 4}};
    c.fill = {{V::Snare, "........o.o.oooo", 0.5f}};
    c.bass = "r---------------";
    c.chordSteps = "x---------------";
    c.chordGain = 0.4f;
    c.arpVoice = V::Bell;
    c.arpSteps = "xxxxxxxxxxxxxxxx";
    c.arpGain = 0.2f;
    c.melody = {.motif = 1, .voice = V::Pluck, .octave = 3, .gain = 0.4f};
    s.sections = {a, b, a2, c};
    return {"loop1", s};
}

Track loop2Track() {
    // World 2, brown and dry: E minor marimba over a dusty shaker and toms. A: a plucked tune on
    // i i VI VII. B: iv v iv i, the marimba taking the tune over a pad and a slower tom. A returns
    // with the marimba in thirds; a four-bar turnaround on VI VII v leads home.
    Style s;
    s.bpm = 108;
    s.key = 40;
    s.minor = true;
    s.motifs = {0.55, 0.4};
    s.seed = 211;
    Section a;
    a.chords = {0, 0, 5, 6};
    a.drums = {{V::Kick, "x..x......x.....", 0.9f}, {V::Tom, "......x.......x.", 0.5f, 52}, {V::Shaker, "xoxoxoxoxoxoxoxo", 0.5f}};
    a.bass = "r..r..f.r..r..o.";
    a.chordVoice = V::Marimba;
    a.chordSteps = "x..x..x.x..x..x.";
    a.chordGain = 0.35f;
    a.melody = {.motif = 0, .voice = V::Pluck, .gain = 0.55f};
    Section b;
    b.chords = {3, 4, 3, 0};
    b.drums = {kHalfKick, {V::Tom, "....x..x......x.", 0.5f, 45}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.4f}};
    b.bass = "r-------r---f---";
    b.chordSteps = "x---------------";
    b.chordGain = 0.35f;
    b.melody = {.motif = 1, .voice = V::Marimba, .octave = 3};
    Section a2 = a;
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Marimba;
    Section t;
    t.bars = 4;
    t.chords = {5, 6, 4, 4};
    t.drums = {{V::Tom, "x..x..x.x..x..x.", 0.5f, 43}, {V::Shaker, "xoxoxoxoxoxoxoxo", 0.5f}};
    t.fill = kTomFill;
    t.bass = "r-..r-..r-..r-..";
    t.chordVoice = V::Marimba;
    t.chordSteps = "x..x..x.x..x..x.";
    t.chordGain = 0.35f;
    s.sections = {a, b, a2, t};
    return {"loop2", s};
}

Track loop3Track() {
    // World 3, snowy: slow A minor, a music box. A: bell tune and bell arpeggio over a pad on
    // i VI III VII. B: VI iv i v with a soft pulse tune and a sparse pluck. A returns in thirds.
    Style s;
    s.bpm = 90;
    s.key = 45;
    s.minor = true;
    s.bassGain = 0.45f;
    s.echo = 0.45f;
    s.motifs = {0.45, 0.35};
    s.seed = 307;
    Section a;
    a.chords = {0, 5, 2, 6};
    a.drums = {{V::Kick, "x.......x.......", 0.6f}, {V::HatClosed, "..x...x...x...x.", 0.25f}};
    a.bass = "r-------f-------";
    a.chordSteps = "x---------------";
    a.arpVoice = V::Bell;
    a.arpSteps = "x.x.x.x.x.x.x.x.";
    a.arpGain = 0.3f;
    a.melody = {.motif = 0, .voice = V::Bell};
    Section b;
    b.chords = {5, 3, 0, 4};
    b.drums = {{V::Kick, "x...............", 0.6f}, {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.15f}};
    b.fill = {{V::Snare, "............o.oo", 0.35f}};
    b.bass = "r---------------";
    b.chordSteps = "x---------------";
    b.arpSteps = "x...x...x...x...";
    b.arpGain = 0.25f;
    b.melody = {.motif = 1, .voice = V::Lead, .gain = 0.45f};
    Section a2 = with(a, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.3f});
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Bell;
    s.sections = {a, b, a2};
    return {"loop3", s};
}

Track loop4Track() {
    // World 4, volcanic: heavy C minor with toms and low brass. A: pulse lead over brass chords
    // on i VI iv v. B: VI VII i i, tribal toms under a brass tune. A returns with the brass in
    // thirds, and a two-bar tom turnaround on v leads home.
    Style s;
    s.bpm = 96;
    s.key = 36;
    s.minor = true;
    s.bassGain = 0.7f;
    s.motifs = {0.5, 0.4};
    s.seed = 401;
    Section a;
    a.chords = {0, 5, 3, 4};
    a.drums = {{V::Kick, "x..x..x...x.....", 1.0f}, kBackbeat, {V::Tom, "............x.x.", 0.6f, 43},
               {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.25f}};
    a.crash = true;
    a.bass = "r-.r-.r-.r-.o-f-";
    a.chordVoice = V::Brass;
    a.chordSteps = "x-------....x---";
    a.chordGain = 0.35f;
    a.melody = {.motif = 0, .voice = V::Lead};
    Section b;
    b.chords = {5, 6, 0, 0};
    b.drums = {kHalfKick, {V::Tom, "x..x..x...x..x..", 0.5f, 40}, {V::Snare, "............x...", 0.6f}};
    b.bass = "r---r---r---f---";
    b.chordSteps = "x---------------";
    b.chordGain = 0.45f;
    b.melody = {.motif = 1, .voice = V::Brass, .gain = 0.7f};
    Section a2 = a;
    a2.melody.ornament = true;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Brass;
    Section t;
    t.bars = 2;
    t.chords = {4};
    t.drums = {{V::Tom, "x.x.x.x.x..xx.x.", 0.55f, 43}, {V::Kick, "x.......x.......", 1.0f}};
    t.fill = kTomFill;
    t.bass = "r-.r-.r-.r-.r-.r";
    t.chordVoice = V::Brass;
    t.chordSteps = "x-------x-------";
    t.chordGain = 0.35f;
    s.sections = {a, b, a2, t};
    return {"loop4", s};
}

std::vector<Track> makeTracks() {
    return {menuTrack(),  garageTrack(), finishTrack(), race1Track(), race2Track(), race3Track(),
            race4Track(), loop1Track(),  loop2Track(),  loop3Track(), loop4Track()};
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
