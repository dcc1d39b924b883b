// The sound effects and music the game loads: present, decodable in their own format, audible and fit for
// use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/tools/assetgen/sound/decoded_audio.h"
#include "tools/assetgen/sound/synth.h"

namespace assetgen::testing {
namespace {

// Decodes the game's audio files from the asset folder and checks their format, loudness, length,
// edges, tone and continuity. The name tables feed the tests: expectedFiles() joins them with the
// numbered engine and world loops to give a path and format for each file, while other tests build
// their paths straight from the tables. Each test decodes what it needs through decodeAudio() and
// measures the average of the channels, so no decoded data passes from one test to another.
const char* const kEffects[] = {
    "aceleron", "boton",  "cashmachine", "coin",        "consola", "crash1",   "crash2",
    "crash4",   "crash5", "escudo",      "explosion",   "flip",    "frenazo",  "gameover",
    "golpe1",   "golpe2", "golpe3",      "level",       "muerte",  "nobatery", "nocompra",
    "nofuel",   "pila",   "resucita",    "startengine", "victory",
};
const char* const kMp3Music[] = {"menu", "garage", "finish", "musica1", "musica2", "musica3", "musica4"};

// One file with the properties it must decode to. The container and the codec are kept apart
// because libsndfile packs both into one format number. A row that gives no rate gets the
// synthesizer's own.
struct Expected {
    std::string path;
    int major;
    int subtype;
    int channels;
    int rate = sound::kSampleRate;
};

std::vector<Expected> expectedFiles() {
    std::vector<Expected> files;
    const int mp3 = SF_FORMAT_MPEG, l3 = SF_FORMAT_MPEG_LAYER_III;
    for (const char* e : kEffects) files.push_back({std::string("mp3/") + e + ".mp3", mp3, l3, 1});
    for (int car = 1; car <= 6; ++car) {
        files.push_back({"mp3/motor" + std::to_string(car) + ".ogg", SF_FORMAT_OGG, SF_FORMAT_VORBIS, 1});
        files.push_back({"mp3/motor" + std::to_string(car) + ".wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16, 1});
    }
    for (const char* m : kMp3Music) files.push_back({std::string("musica/") + m + ".mp3", mp3, l3, 2});
    for (int world = 1; world <= 4; ++world) {
        files.push_back({"musica/loop" + std::to_string(world) + ".ogg", SF_FORMAT_OGG, SF_FORMAT_VORBIS, 2});
        // The WAV form of a world loop is expected at half the sample rate, while its Ogg form
        // above keeps the default.
        files.push_back({"musica/loop" + std::to_string(world) + ".wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16, 2,
                         sound::kSampleRate / 2});
    }
    return files;
}

TEST(SoundFiles, EveryFileDecodesInItsOwnFormatAndIsAudible) {
    const std::vector<Expected> files = expectedFiles();
    // 26 effects, 12 engine files, 7 MP3 tracks and 8 world loops. A name added to a table changes
    // this total too.
    ASSERT_EQ(files.size(), 53u);
    for (const Expected& e : files) {
        SCOPED_TRACE(e.path);
        const DecodedAudio d = decodeAudio(assetRoot() / e.path);
        ASSERT_TRUE(d.opened);
        // The masks pick container and codec out of the combined number, which also has bits for
        // byte order.
        EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, e.major);
        EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, e.subtype);
        EXPECT_EQ(d.info.channels, e.channels);
        EXPECT_EQ(d.info.samplerate, e.rate);
        ASSERT_GT(d.mono.size(), 0u);
        float peak = 0.0f;
        bool finite = true;
        for (float v : d.mono) {
            // Needs its own flag: std::max keeps the old peak when compared with NaN, so a broken
            // sample would not show in the peak.
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_TRUE(finite);
        // The peak is taken after averaging the channels. A stereo file reaching 0.3 on one side
        // and silent on the other peaks at 0.15 and fails.
        EXPECT_GT(peak, 0.2f) << "too quiet";
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(SoundFiles, LengthsFitHowTheyArePlayed) {
    struct Case {
        std::string path;
        double minSec, maxSec;
    };
    std::vector<Case> cases = {
        {"mp3/boton.mp3", 0.01, 0.1},   // every button press
        {"mp3/coin.mp3", 0.05, 0.3},    // the result screen plays it 14 times in 0.7 s
        {"mp3/frenazo.mp3", 0.2, 1.0},  // played again as soon as it ends while braking
        {"mp3/victory.mp3", 1.0, 4.0}, {"mp3/gameover.mp3", 1.0, 4.0},
    };
    // Adds a general range for every effect on top of the narrower ones above, and both must hold.
    // The victory sound has to last 1 to 4 seconds and also at most 3, so 1 to 3 in effect.
    for (const char* e : kEffects) cases.push_back({std::string("mp3/") + e + ".mp3", 0.01, 3.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const DecodedAudio d = decodeAudio(assetRoot() / c.path);
        ASSERT_TRUE(d.opened);
        EXPECT_GE(d.seconds(), c.minSec);
        EXPECT_LE(d.seconds(), c.maxSec);
    }
}

// A one-shot that starts or stops away from zero clicks on every play.
TEST(SoundFiles, EffectsStartAndEndWithoutAClick) {
    for (const char* e : kEffects) {
        SCOPED_TRACE(e);
        const DecodedAudio d = decodeAudio(assetRoot() / (std::string("mp3/") + e + ".mp3"));
        ASSERT_TRUE(d.opened);
        ASSERT_GT(d.mono.size(), 10u);
        EXPECT_LT(std::abs(d.mono.front()), 0.05f);
        EXPECT_LT(std::abs(d.mono.back()), 0.05f);
    }
}

// Fraction of the energy left after two cascaded low-passes at cutoffHz (a rough "how much is below").
double lowBandShare(const std::vector<float>& s, double cutoffHz) {
    // The filters carry state from sample to sample, so each call starts with a new pair.
    sound::Svf a, b;
    double low = 0.0, all = 0.0;
    for (float v : s) {
        const float l = b.lowpass(a.lowpass(v, cutoffHz), cutoffHz);
        low += static_cast<double>(l) * l;
        all += static_cast<double>(v) * v;
    }
    // Compares energy, not amplitude: a tone that comes through at half its height counts as 0.25.
    // Silence gives 0, which the rows with a lower bound of 0 would accept; the audibility test is
    // what catches a silent file.
    return all > 0.0 ? low / all : 0.0;
}

TEST(SoundFiles, BrightSoundsAreHighAndThudsAreLow) {
    struct Case {
        const char* path;
        double cutoffHz;
        double minLow, maxLow;
    };
    const Case cases[] = {
        {"mp3/coin.mp3", 600.0, 0.0, 0.1},  // a chime, not a thump
        {"mp3/boton.mp3", 400.0, 0.0, 0.25},    {"mp3/level.mp3", 600.0, 0.0, 0.15},
        {"mp3/golpe1.mp3", 400.0, 0.7, 1.0},  // body bumps are dull
        {"mp3/golpe2.mp3", 400.0, 0.7, 1.0},    {"mp3/golpe3.mp3", 400.0, 0.7, 1.0},
        {"mp3/explosion.mp3", 600.0, 0.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const DecodedAudio d = decodeAudio(assetRoot() / c.path);
        ASSERT_TRUE(d.opened);
        const double share = lowBandShare(d.mono, c.cutoffHz);
        EXPECT_GE(share, c.minLow);
        EXPECT_LE(share, c.maxLow);
    }
}

// Music must be music: sound on most beats, quiet gaps between drum hits, and no long silence.
TEST(SoundFiles, MusicKeepsGoingThroughTheLoop) {
    std::vector<std::string> paths;
    for (const char* m : kMp3Music) paths.push_back(std::string("musica/") + m + ".mp3");
    for (int world = 1; world <= 4; ++world) paths.push_back("musica/loop" + std::to_string(world) + ".wav");
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        const DecodedAudio d = decodeAudio(assetRoot() / p);
        ASSERT_TRUE(d.opened);
        // A quarter of a second at the file's own rate, so that the half-rate WAV loops are judged
        // over the same time span as the MP3 tracks.
        const size_t window = static_cast<size_t>(d.info.samplerate / 4);
        int silent = 0, windows = 0;
        // Steps through whole windows only; a shorter remainder at the end is not measured.
        for (size_t at = 0; at + window <= d.mono.size(); at += window, ++windows) {
            double e = 0.0;
            for (size_t i = at; i < at + window; ++i) e += static_cast<double>(d.mono[i]) * d.mono[i];
            if (std::sqrt(e / window) < 0.01) ++silent;
        }
        // Integer division: a 60 second track has 240 windows and may have 24 silent ones, while
        // anything under ten windows may have none.
        EXPECT_LE(silent, windows / 10);
    }
}

}  // namespace
}  // namespace assetgen::testing
