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
const std::vector<DrumLine> kSnareRoll{{V::Snare, "........x.x.xxxx", 0.6f},
                                       {V::Kick, "........x.......", 0.9f}};
const std::vector<DrumLine> kTomFill{{V::Tom, "........x.x.....", 0.6f, 50},
                                     {V::Tom, "............x.x.", 0.65f, 43},
                                     {V::Kick, "........x.......", 0.9f}};

// The same section again with one more drum line.
Section with(Section s, const DrumLine& extra) {
    s.drums.push_back(extra);
    return s;
}

// A section come back changed: passing notes through its tune and a second voice a third below.
Section inThirds(Section s, Voice second, float secondGain = 0.35f) {
    s.melody.ornament = true;
    s.melody.harmony = -2;
    s.melody.harmonyVoice = second;
    s.melody.harmonyGain = secondGain;
    return s;
}

Track menuTrack() {
    // World map: bright and welcoming, C major. A (I V vi IV) with a pulse lead, B moves to
    // IV V iii vi at half time with bells, A returns in thirds, a breakdown lets the theme ring
    // out on bells over the arpeggio, and A comes back once more with passing notes.
    Style s{.bpm = 118, .key = 36, .motifs = {0.55, 0.4}, .seed = 11};
    const Section a{.chords = {0, 4, 5, 3},
                    .drums = {{V::Kick, "x.......x.x.....", 1.0f}, kBackbeat, kEighthHats},
                    .crash = true,
                    .bass = "r-..r-..r-.or-..",
                    .chordSteps = "x---------------",
                    .arpSteps = "x.x.x.x.x.x.x.x.",
                    .melody = {.motif = 0, .voice = V::Lead}};
    const Section b{.chords = {3, 4, 2, 5},
                    .drums = {kHalfKick, kHalfSnare, {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}},
                    .fill = kSnareRoll,
                    .bass = "r-------f---r---",
                    .chordVoice = V::Pluck,
                    .chordSteps = "x..x..x...x..x..",
                    .chordGain = 0.35f,
                    .melody = {.motif = 1, .voice = V::Bell, .octave = 3, .gain = 0.5f}};
    Section a2 = with(a, {V::HatOpen, "..............x.", 0.3f});
    a2.arpVoice = V::Bell;
    a2.arpGain = 0.25f;
    a2.melody.harmony = -2;
    a2.melody.harmonyVoice = V::Bell;
    const Section c{.chords = {5, 3, 0, 4},
                    .drums = {{V::Kick, "x...x...x...x...", 0.8f, 45, 4},
                              {V::HatClosed, "x.o.x.o.x.o.x.o.", 0.3f, 45, 2}},
                    .fill = kSnareRoll,
                    .bass = "r---------------",
                    .chordSteps = "x---------------",
                    .arpSteps = "xxxxxxxxxxxxxxxx",
                    .arpGain = 0.25f,
                    .melody = {.motif = 0, .voice = V::Bell, .octave = 3, .gain = 0.45f}};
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
    Style s{.bpm = 104, .key = 38, .minor = true, .motifs = {0.4, 0.35}, .seed = 23};
    const Section a{
        .chords = {0, 6, 5, 6},
        .drums = {{V::Kick, "x.....x...x.....", 1.0f}, {V::Clap, "....x.......x...", 0.6f}, kSixteenthHats},
        .crash = true,
        .bass = "r..r..o.r.f.r..3",
        .chordVoice = V::Pluck,
        .chordSteps = "...x..x....x..x.",
        .chordGain = 0.4f,
        .melody = {.motif = 0, .voice = V::Brass, .gain = 0.8f}};
    const Section b{
        .chords = {5, 2, 6, 0},
        .drums = {kHalfKick, {V::Clap, "........x.......", 0.5f}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.5f}},
        .fill = kTomFill,
        .bass = "r---r---f---o---",
        .chordSteps = "x---------------",
        .chordGain = 0.45f,
        .melody = {.motif = 1, .voice = V::Marimba, .octave = 3, .gain = 0.7f}};
    Section a2 = inThirds(with(a, {V::HatOpen, "......x.......x.", 0.25f}), V::Brass, 0.45f);
    a2.arpVoice = V::Bell;
    a2.arpSteps = "x.......x.......";
    a2.arpGain = 0.2f;
    const Section c{
        .chords = {3, 4, 0, 0},
        .drums = {{V::HatClosed, "x.o.x.o.x.o.x.o.", 0.3f}, {V::Kick, "x.....x...x.....", 0.9f, 45, 4}},
        .fill = kSnareRoll,
        .bass = "r-------r-------",
        .chordSteps = "x---------------",
        .arpSteps = "x..x..x.x..x..x.",
        .arpGain = 0.3f,
        .melody = {.motif = 0, .voice = V::Lead, .octave = 3, .gain = 0.5f}};
    s.sections = {a, b, a2, c};
    return {"garage", s};
}

Track finishTrack() {
    // Result screen: mellow G major. A is marimba over a pad and bells on I vi IV V; B turns to
    // IV I ii V with a bell tune and plucked chords; A returns with the marimba in thirds.
    Style s{.bpm = 92, .key = 43, .motifs = {0.45, 0.35}, .seed = 37};
    const Section a{.chords = {0, 5, 3, 4},
                    .drums = {{V::Kick, "x.........x.....", 0.8f},
                              {V::Snare, "....o.......o...", 0.5f},
                              {V::Shaker, "x.x.x.x.x.x.x.x.", 0.5f}},
                    .bass = "r---..r.f---....",
                    .chordSteps = "x---------------",
                    .arpVoice = V::Bell,
                    .arpSteps = "x..x..x.x..x..x.",
                    .arpGain = 0.25f,
                    .melody = {.motif = 0, .voice = V::Marimba}};
    const Section b{.chords = {3, 0, 1, 4},
                    .drums = {{V::Kick, "x.......x.......", 0.7f}, {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}},
                    .fill = {{V::Tom, "........x...x...", 0.45f, 50}, {V::Tom, "..............x.", 0.5f, 43}},
                    .bass = "r-------o-------",
                    .chordVoice = V::Pluck,
                    .chordSteps = "x..x..x.x..x..x.",
                    .chordGain = 0.3f,
                    .melody = {.motif = 1, .voice = V::Bell, .octave = 3, .gain = 0.5f}};
    Section a2 = inThirds(with(a, {V::HatClosed, "..x...x...x...x.", 0.25f}), V::Marimba, 0.4f);
    a2.fill = {{V::Snare, "........o.o.oooo", 0.5f}};
    s.sections = {a, b, a2};
    return {"finish", s};
}

// The four race tracks share a shape, A B A' C B' A'', in which each return is varied.
Track raceTrack(const char* name, Style s, Section a, Section b, Section c) {
    Section a2 = inThirds(a, a.melody.harmonyVoice, a.melody.harmonyGain);
    if (a2.arpSteps.empty()) {
        a2.arpSteps = "x.x.x.x.x.x.x.x.";
        a2.arpGain = 0.25f;
    }
    Section b2 = inThirds(with(b, kSixteenthHats), V::Bell);
    b2.crash = true;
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
    Style s{.bpm = 140, .key = 40, .minor = true, .motifs = {0.6, 0.45}, .seed = 41};
    const Section a{.chords = {0, 5, 2, 6},
                    .drums = {kFourKick, kBackbeat, kSixteenthHats},
                    .crash = true,
                    .bass = "r.rorrororrorror",
                    .chordVoice = V::Pluck,
                    .chordSteps = "x..x..x...x..x..",
                    .chordGain = 0.35f,
                    .melody = {.motif = 0, .voice = V::Brass, .gain = 0.8f, .harmonyVoice = V::Lead}};
    const Section b{.chords = {3, 0, 4, 5},
                    .drums = {kHalfKick, kBackbeat, kOffbeatOpenHat},
                    .fill = kSnareRoll,
                    .bass = "r---r-r-f---f-f-",
                    .chordSteps = "x-------x-------",
                    .chordGain = 0.45f,
                    .melody = {.motif = 1, .voice = V::Lead, .octave = 3, .gain = 0.55f}};
    const Section c{
        .chords = {5, 6, 0, 0},
        .drums = {{V::HatClosed, "x.o.x.o.x.o.x.o.", 0.3f}, {V::Kick, "x...x...x...x...", 1.0f, 45, 4}},
        .fill = kSnareRoll,
        .bass = "r-------r-------",
        .chordSteps = "x---------------",
        .arpSteps = "xxxxxxxxxxxxxxxx",
        .arpGain = 0.3f};
    return raceTrack("musica1", s, a, b, c);
}

Track race2Track() {
    // Rock shuffle in A major. A: brass stabs on I IV V IV with a pulse lead. B: vi IV I V, the
    // brass taking the tune over a pad. C: half time on ii V I vi with the theme on bells.
    Style s{.bpm = 150, .key = 45, .motifs = {0.65, 0.5}, .seed = 53};
    const Section a{.chords = {0, 3, 4, 3},
                    .drums = {{V::Kick, "x.....x.x.......", 1.0f},
                              kBackbeat,
                              kEighthHats,
                              {V::HatOpen, "..............x.", 0.3f}},
                    .crash = true,
                    .bass = "r.r.r.r.f.f.o.o.",
                    .chordVoice = V::Brass,
                    .chordSteps = "x-.x-.x-........",
                    .chordGain = 0.35f,
                    .melody = {.motif = 0, .voice = V::Lead}};
    const Section b{
        .chords = {5, 3, 0, 4},
        .drums = {{V::Kick, "x.......x.x.....", 1.0f}, kBackbeat, {V::HatOpen, "x...x...x...x...", 0.25f}},
        .fill = kTomFill,
        .bass = "r---r---o---f---",
        .chordSteps = "x-------x-------",
        .chordGain = 0.4f,
        .melody = {.motif = 1, .voice = V::Brass, .gain = 0.7f}};
    const Section c{
        .chords = {1, 4, 0, 5},
        .drums = {{V::Kick, "x...............", 1.0f}, kHalfSnare, {V::HatClosed, "xoooxoooxoooxooo", 0.25f}},
        .fill = kSnareRoll,
        .bass = "r-------f-------",
        .chordVoice = V::Pluck,
        .chordSteps = "x..x..x...x..x..",
        .chordGain = 0.3f,
        .melody = {.motif = 0, .voice = V::Bell, .octave = 3, .gain = 0.45f}};
    return raceTrack("musica2", s, a, b, c);
}

Track race3Track() {
    // Synth arpeggios in D minor. A: sixteenth arpeggio and a pad under a pulse lead on
    // i VI VII i i VI iv v. B: iv v VI VII with brass over bell eighths. C: the drums drop out
    // and come back, B's tune high on the pulse lead.
    Style s{.bpm = 132, .key = 38, .minor = true, .bassGain = 0.45f, .motifs = {0.5, 0.45}, .seed = 67};
    const Section a{.chords = {0, 5, 6, 0, 0, 5, 3, 4},
                    .drums = {kFourKick, {V::Clap, "....x.......x...", 0.6f}, kOffbeatOpenHat},
                    .crash = true,
                    .bass = "rrrrrrrrrrrrrrrr",
                    .chordSteps = "x---------------",
                    .arpSteps = "xxxxxxxxxxxxxxxx",
                    .arpGain = 0.25f,
                    .melody = {.motif = 0, .voice = V::Lead, .harmonyVoice = V::Bell}};
    const Section b{
        .chords = {3, 4, 5, 6},
        .drums = {kHalfKick, {V::Clap, "........x.......", 0.6f}, {V::HatClosed, "xoooxoooxoooxooo", 0.25f}},
        .fill = kTomFill,
        .bass = "r---r---r---r---",
        .chordSteps = "x---------------",
        .arpVoice = V::Bell,
        .arpSteps = "x.x.x.x.x.x.x.x.",
        .arpGain = 0.25f,
        .melody = {.motif = 1, .voice = V::Brass, .gain = 0.6f}};
    const Section c{
        .chords = {5, 3, 0, 4},
        .drums = {{V::Kick, "x...x...x...x...", 1.0f, 45, 4}, {V::HatOpen, "..x...x...x...x.", 0.25f, 45, 2}},
        .fill = kSnareRoll,
        .bass = "r-------r-------",
        .chordSteps = "x---------------",
        .arpSteps = "xxxxxxxxxxxxxxxx",
        .arpGain = 0.25f,
        .melody = {.motif = 1, .voice = V::Lead, .octave = 3, .gain = 0.45f}};
    return raceTrack("musica3", s, a, b, c);
}

Track race4Track() {
    // Bouncy chiptune in G major. A: pulse lead over plucked offbeats on I iii IV V. B: vi IV V I
    // with marimba, bell eighths and a pad. C: IV V at half time, the theme on bells over a
    // sixteenth arpeggio.
    Style s{.bpm = 145, .key = 43, .motifs = {0.7, 0.5}, .seed = 79};
    const Section a{
        .chords = {0, 2, 3, 4},
        .drums = {{V::Kick, "x...x...x...x.x.", 1.0f}, kBackbeat, {V::HatClosed, "..x...x...x...x.", 0.35f}},
        .crash = true,
        .bass = "r.o.r.o.r.o.f.o.",
        .chordVoice = V::Pluck,
        .chordSteps = "..x...x...x...x.",
        .chordGain = 0.3f,
        .melody = {.motif = 0, .voice = V::Lead, .harmonyVoice = V::Pluck, .harmonyGain = 0.3f}};
    const Section b{.chords = {5, 3, 4, 0},
                    .drums = {kHalfKick, {V::Snare, "....x..x....x...", 0.7f}, kSixteenthHats},
                    .fill = kSnareRoll,
                    .bass = "r.r.r.r.f.f.f.f.",
                    .chordSteps = "x-------x-------",
                    .chordGain = 0.35f,
                    .arpVoice = V::Bell,
                    .arpSteps = "x.x.x.x.x.x.x.x.",
                    .arpGain = 0.2f,
                    .melody = {.motif = 1, .voice = V::Marimba, .octave = 3, .gain = 0.6f}};
    const Section c{
        .chords = {3, 4, 3, 4},
        .drums = {{V::Kick, "x.......x.......", 1.0f}, kHalfSnare, {V::HatClosed, "..x...x...x...x.", 0.3f}},
        .fill = kTomFill,
        .bass = "r-------o-------",
        .chordSteps = "x---------------",
        .chordGain = 0.4f,
        .arpSteps = "xxxxxxxxxxxxxxxx",
        .arpGain = 0.25f,
        .melody = {.motif = 0, .voice = V::Bell, .octave = 3, .gain = 0.45f}};
    return raceTrack("musica4", s, a, b, c);
}

Track loop1Track() {
    // World 1, green and rainy: pastoral F major. A: bells over a plucked arpeggio on
    // I IV vi V. B: ii V I IV with a plucked tune over tom and shaker. A returns in thirds with
    // hats; C, a soft breakdown on vi IV I V, rains bell sixteenths under B's tune.
    Style s{.bpm = 120, .key = 41, .motifs = {0.4, 0.45}, .seed = 101};
    const Section a{.chords = {0, 3, 5, 4},
                    .drums = {{V::Kick, "x.......x.......", 0.8f},
                              {V::Snare, "....o.......o...", 0.5f},
                              {V::Shaker, "x.xxx.xxx.xxx.xx", 0.4f}},
                    .bass = "r---f---o---f---",
                    .chordSteps = "x---------------",
                    .chordGain = 0.4f,
                    .arpSteps = "x.x.x.x.x.x.x.x.",
                    .melody = {.motif = 0, .voice = V::Bell}};
    const Section b{.chords = {1, 4, 0, 3},
                    .drums = {{V::Kick, "x.....x.x.......", 0.8f},
                              {V::Tom, "....x.......x...", 0.4f, 55},
                              {V::Shaker, "x.x.x.x.x.x.x.x.", 0.4f}},
                    .fill = {{V::Tom, "........x.x.....", 0.45f, 55}, {V::Tom, "............x.x.", 0.5f, 48}},
                    .bass = "r..r..r.f..f..f.",
                    .chordSteps = "x-------x-------",
                    .chordGain = 0.4f,
                    .melody = {.motif = 1, .voice = V::Pluck, .gain = 0.5f}};
    const Section a2 = inThirds(with(a, {V::HatClosed, "..x...x...x...x.", 0.25f}), V::Bell);
    const Section c{
        .chords = {5, 3, 0, 4},
        .drums = {{V::Shaker, "x.xxx.xxx.xxx.xx", 0.35f}, {V::Kick, "x.......x.......", 0.7f, 45, 4}},
        .fill = {{V::Snare, "........o.o.oooo", 0.5f}},
        .bass = "r---------------",
        .chordSteps = "x---------------",
        .chordGain = 0.4f,
        .arpVoice = V::Bell,
        .arpSteps = "xxxxxxxxxxxxxxxx",
        .arpGain = 0.2f,
        .melody = {.motif = 1, .voice = V::Pluck, .octave = 3, .gain = 0.4f}};
    s.sections = {a, b, a2, c};
    return {"loop1", s};
}

Track loop2Track() {
    // World 2, brown and dry: E minor marimba over a dusty shaker and toms. A: a plucked tune on
    // i i VI VII. B: iv v iv i, the marimba taking the tune over a pad and a slower tom. A returns
    // with the marimba in thirds; a four-bar turnaround on VI VII v leads home.
    Style s{.bpm = 108, .key = 40, .minor = true, .motifs = {0.55, 0.4}, .seed = 211};
    const Section a{.chords = {0, 0, 5, 6},
                    .drums = {{V::Kick, "x..x......x.....", 0.9f},
                              {V::Tom, "......x.......x.", 0.5f, 52},
                              {V::Shaker, "xoxoxoxoxoxoxoxo", 0.5f}},
                    .bass = "r..r..f.r..r..o.",
                    .chordVoice = V::Marimba,
                    .chordSteps = "x..x..x.x..x..x.",
                    .chordGain = 0.35f,
                    .melody = {.motif = 0, .voice = V::Pluck, .gain = 0.55f}};
    const Section b{
        .chords = {3, 4, 3, 0},
        .drums = {kHalfKick, {V::Tom, "....x..x......x.", 0.5f, 45}, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.4f}},
        .bass = "r-------r---f---",
        .chordSteps = "x---------------",
        .chordGain = 0.35f,
        .melody = {.motif = 1, .voice = V::Marimba, .octave = 3}};
    const Section a2 = inThirds(a, V::Marimba);
    const Section t{.bars = 4,
                    .chords = {5, 6, 4, 4},
                    .drums = {{V::Tom, "x..x..x.x..x..x.", 0.5f, 43}, {V::Shaker, "xoxoxoxoxoxoxoxo", 0.5f}},
                    .fill = kTomFill,
                    .bass = "r-..r-..r-..r-..",
                    .chordVoice = V::Marimba,
                    .chordSteps = "x..x..x.x..x..x.",
                    .chordGain = 0.35f};
    s.sections = {a, b, a2, t};
    return {"loop2", s};
}

Track loop3Track() {
    // World 3, snowy: slow A minor, a music box. A: bell tune and bell arpeggio over a pad on
    // i VI III VII. B: VI iv i v with a soft pulse tune and a sparse pluck. A returns in thirds.
    Style s{.bpm = 90,
            .key = 45,
            .minor = true,
            .bassGain = 0.45f,
            .echo = 0.45f,
            .motifs = {0.45, 0.35},
            .seed = 307};
    const Section a{.chords = {0, 5, 2, 6},
                    .drums = {{V::Kick, "x.......x.......", 0.6f}, {V::HatClosed, "..x...x...x...x.", 0.25f}},
                    .bass = "r-------f-------",
                    .chordSteps = "x---------------",
                    .arpVoice = V::Bell,
                    .arpSteps = "x.x.x.x.x.x.x.x.",
                    .arpGain = 0.3f,
                    .melody = {.motif = 0, .voice = V::Bell}};
    const Section b{.chords = {5, 3, 0, 4},
                    .drums = {{V::Kick, "x...............", 0.6f}, {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.15f}},
                    .fill = {{V::Snare, "............o.oo", 0.35f}},
                    .bass = "r---------------",
                    .chordSteps = "x---------------",
                    .arpSteps = "x...x...x...x...",
                    .arpGain = 0.25f,
                    .melody = {.motif = 1, .voice = V::Lead, .gain = 0.45f}};
    const Section a2 = inThirds(with(a, {V::Shaker, "x.x.x.x.x.x.x.x.", 0.3f}), V::Bell);
    s.sections = {a, b, a2};
    return {"loop3", s};
}

Track loop4Track() {
    // World 4, volcanic: heavy C minor with toms and low brass. A: pulse lead over brass chords
    // on i VI iv v. B: VI VII i i, tribal toms under a brass tune. A returns with the brass in
    // thirds, and a two-bar tom turnaround on v leads home.
    Style s{.bpm = 96, .key = 36, .minor = true, .bassGain = 0.7f, .motifs = {0.5, 0.4}, .seed = 401};
    const Section a{.chords = {0, 5, 3, 4},
                    .drums = {{V::Kick, "x..x..x...x.....", 1.0f},
                              kBackbeat,
                              {V::Tom, "............x.x.", 0.6f, 43},
                              {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.25f}},
                    .crash = true,
                    .bass = "r-.r-.r-.r-.o-f-",
                    .chordVoice = V::Brass,
                    .chordSteps = "x-------....x---",
                    .chordGain = 0.35f,
                    .melody = {.motif = 0, .voice = V::Lead}};
    const Section b{
        .chords = {5, 6, 0, 0},
        .drums = {kHalfKick, {V::Tom, "x..x..x...x..x..", 0.5f, 40}, {V::Snare, "............x...", 0.6f}},
        .bass = "r---r---r---f---",
        .chordSteps = "x---------------",
        .chordGain = 0.45f,
        .melody = {.motif = 1, .voice = V::Brass, .gain = 0.7f}};
    const Section a2 = inThirds(a, V::Brass);
    const Section t{.bars = 2,
                    .chords = {4},
                    .drums = {{V::Tom, "x.x.x.x.x..xx.x.", 0.55f, 43}, {V::Kick, "x.......x.......", 1.0f}},
                    .fill = kTomFill,
                    .bass = "r-.r-.r-.r-.r-.r",
                    .chordVoice = V::Brass,
                    .chordSteps = "x-------x-------",
                    .chordGain = 0.35f};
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
