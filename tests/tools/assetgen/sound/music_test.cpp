// The music plays for a whole race, a stay on the world map or in the garage: each track runs a
// minute or two, is built of sections that differ and come back changed, and goes round again with
// no click or gap where its end runs into its start, decoded the way the engine streams it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/sound_file.h"
#include "tests/tools/assetgen/sound/decoded_audio.h"
#include "tools/assetgen/sound/music.h"

namespace assetgen::testing {
namespace {

// Every music file with the stem of the track it is made from.
std::vector<std::pair<std::string, std::string>> musicFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const sound::Track& t : sound::musicTracks()) {
        if (t.name.rfind("loop", 0) == 0) {
            files.push_back({"musica/" + t.name + ".wav", t.name});
            files.push_back({"musica/" + t.name + ".ogg", t.name});
        } else {
            files.push_back({"musica/" + t.name + ".mp3", t.name});
        }
    }
    return files;
}

// A looping stream as the engine plays it: read to the end, back to the first frame, read on.
struct PlayedTwice {
    bool opened = false;
    int channels = 0, rate = 0;
    std::vector<std::int16_t> first;  ///< the whole first time through, interleaved
    std::vector<std::int16_t> again;  ///< the opening of the second time
};

PlayedTwice playTwice(const std::filesystem::path& file, std::int64_t againFrames) {
    PlayedTwice p;
    engine::audio::SoundFile f(file.string());
    if (!f.isOpen()) return p;
    p.opened = true;
    p.channels = f.channels();
    p.rate = f.sampleRate();
    p.first = f.readAll();
    if (!f.rewind()) return p;
    p.again.resize(static_cast<size_t>(againFrames * p.channels));
    p.again.resize(static_cast<size_t>(f.read(p.again.data(), againFrames) * p.channels));
    return p;
}

// The step between neighbouring samples of one channel that only one step in a hundred exceeds.
int stepQuantile(const std::vector<std::int16_t>& s, int channels, int channel) {
    std::vector<int> steps;
    steps.reserve(s.size() / static_cast<size_t>(channels));
    for (size_t i = static_cast<size_t>(channels + channel); i < s.size(); i += static_cast<size_t>(channels))
        steps.push_back(std::abs(s[i] - s[i - static_cast<size_t>(channels)]));
    const auto at = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

// The largest magnitude of one channel over `frames` frames from frame `from`.
int peakOf(const std::vector<std::int16_t>& s, int channels, int channel, size_t from, size_t frames) {
    int peak = 0;
    for (size_t f = from; f < from + frames; ++f)
        peak = std::max(peak, std::abs(static_cast<int>(s[f * channels + channel])));
    return peak;
}

TEST(Music, EveryTrackRunsAMinuteOrTwoAndLoopsWithoutAClickOrGap) {
    const auto files = musicFiles();
    ASSERT_EQ(files.size(), 15u);
    for (const auto& [path, stem] : files) {
        SCOPED_TRACE(path);
        const PlayedTwice p = playTwice(assetRoot() / path, 4096);
        ASSERT_TRUE(p.opened);
        ASSERT_GT(p.rate, 0);
        const size_t frames = p.first.size() / static_cast<size_t>(p.channels);
        const double seconds = static_cast<double>(frames) / p.rate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        // Encoder delay or padding left in would be silence added at one end.
        const long composed = sound::loopFrames(sound::compose(sound::musicTrack(stem).style));
        EXPECT_EQ(static_cast<long>(frames), composed * p.rate / sound::kSampleRate);
        ASSERT_EQ(p.again.size(), 4096u * static_cast<size_t>(p.channels));
        EXPECT_TRUE(std::equal(p.again.begin(), p.again.end(), p.first.begin()))
            << "the replay starts elsewhere";
        const size_t edge = static_cast<size_t>(p.rate / 200);  // 5 ms
        for (int c = 0; c < p.channels; ++c) {
            SCOPED_TRACE("channel " + std::to_string(c));
            const int seam =
                std::abs(p.again[static_cast<size_t>(c)] - p.first[(frames - 1) * p.channels + c]);
            EXPECT_LE(seam, stepQuantile(p.first, p.channels, c));
            // No run of silence either side of the seam: the music is sounding as it goes round.
            EXPECT_GT(peakOf(p.first, p.channels, c, frames - edge, edge), 300);
            EXPECT_GT(peakOf(p.first, p.channels, c, 0, edge), 300);
        }
    }
}

// The pitched notes of a stretch of beats, each placed from the stretch's start: a new cymbal
// or hat line alone does not make a variation.
std::multiset<std::tuple<int, int, double>> notesBetween(const sound::Song& song, double from, double to) {
    std::multiset<std::tuple<int, int, double>> notes;
    for (const sound::Part& part : song.parts) {
        if (part.voice >= sound::Voice::Kick) continue;
        for (const sound::Note& n : part.notes)
            if (n.beat >= from && n.beat < to)
                notes.insert({static_cast<int>(part.voice), n.pitch, n.beat - from});
    }
    return notes;
}

TEST(Music, EveryTrackHasAContrastingSectionAndAVariedReturn) {
    for (const sound::Track& t : sound::musicTracks()) {
        SCOPED_TRACE(t.name);
        const std::vector<sound::Section>& sections = t.style.sections;
        const sound::Song song = sound::compose(t.style);
        ASSERT_EQ(song.sectionBeats.size(), sections.size());
        size_t contrast = 0, back = 0;
        for (size_t s = 1; s < sections.size() && !back; ++s) {
            if (!contrast && sections[s].chords != sections[0].chords)
                contrast = s;
            else if (contrast && sections[s].chords == sections[0].chords)
                back = s;
        }
        ASSERT_GT(contrast, 0u) << "no section moves to other chords";
        ASSERT_GT(back, 0u) << "the opening never comes back";
        const double length = sections[0].bars * 4.0;
        EXPECT_EQ(sections[back].bars, sections[0].bars);
        EXPECT_NE(notesBetween(song, 0.0, length),
                  notesBetween(song, song.sectionBeats[back], song.sectionBeats[back] + length))
            << "the return is a copy of the opening";
    }
}

TEST(Music, NoTwoTracksShareATempoAndKey) {
    const auto& tracks = sound::musicTracks();
    for (size_t a = 0; a < tracks.size(); ++a)
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            const sound::Style &x = tracks[a].style, &y = tracks[b].style;
            EXPECT_FALSE(x.bpm == y.bpm && x.key == y.key && x.minor == y.minor)
                << tracks[a].name << " and " << tracks[b].name;
        }
}

}  // namespace
}  // namespace assetgen::testing
