/*
 * Tests the audio channels by listening to what they mix. Generated tones are written to temporary
 * files, loaded and played on a loopback device that renders samples on request, and the output is
 * measured by loudness and frequency. Time moves only when a test moves it: Clock::step calls
 * update with the current time and then renders that many milliseconds, so fades and channel ends
 * show up at exact steps. The tests without the loopback cover a missing device and the default
 * one.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

using namespace engine::audio;

namespace {

// One rate for the files, the loopback device and the measurements, so that a sample in a file is
// a sample in the output at pitch 1.
constexpr int kRate = 44100;

// Writes a mono 16-bit wav of the given samples into a fresh temporary folder.
class SoundFiles {
public:
    SoundFiles() {
        // The process id keeps test processes running side by side apart, and the counter does so
        // for several folders within one process.
        m_dir = std::filesystem::temp_directory_path() /
                ("crestline-audio-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
        std::filesystem::create_directories(m_dir);
    }
    ~SoundFiles() { std::filesystem::remove_all(m_dir); }

    std::string write(const std::string& name, const std::vector<float>& samples,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        std::string path = (m_dir / name).string();
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = format;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
        return path;
    }

    // The sine starts at phase 0, and the length is rounded to whole samples: 0.2 s gives 8820. It
    // loops without a click when it holds whole cycles, as 500 Hz over 0.5 s does (250). Zero
    // seconds writes a file with no samples.
    std::string tone(const std::string& name, double hz, double seconds, double amplitude = 0.5,
                     int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * kRate)));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate));
        return write(name, s, format);
    }

private:
    static inline int s_count = 0;
    std::filesystem::path m_dir;
};

// Rendered audio is interleaved left, right, left, right; the even places are the left channel.
std::vector<float> left(const std::vector<float>& stereo) {
    std::vector<float> l(stereo.size() / 2);
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = stereo[2 * i];
    return l;
}

// Loudness as the root of the mean square: a full sine of amplitude 0.5 gives about 0.35, silence
// 0. With no samples to measure it returns 0 instead of dividing by zero.
double rms(const std::vector<float>& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return s.size() > from ? std::sqrt(sum / double(s.size() - from)) : 0;
}

// Frequency from upward zero crossings, timed between the first and the last.
double frequency(const std::vector<float>& s) {
    // The places of the crossings, in samples, with the fraction found by a straight line between
    // the two neighbours: -0.1 followed by 0.3 crosses a quarter of the way along.
    std::vector<double> ups;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ups.push_back(double(i - 1) + s[i - 1] / double(s[i - 1] - s[i]));
    // Two crossings are needed to bound one whole period, so silence gives 0.
    if (ups.size() < 2) return 0;
    // n crossings bound n - 1 periods: 45 crossings spread over 4410 samples are 44 periods in 0.1
    // s, or 440 Hz.
    return (ups.size() - 1) * double(kRate) / (ups.back() - ups.front());
}

// Drives the audio as the frame loop would: an update, then a frame's worth of mixing.
struct Clock {
    Audio& audio;
    double nowMs = 0;
    // The update sees the time before the block is rendered, so whatever falls due during a step
    // is acted on by the step after it. A 300 ms fade therefore needs a seventh step of 50 ms to
    // end.
    std::vector<float> step(double ms) {
        audio.update(nowMs);
        nowMs += ms;
        // The length is rounded to whole samples: 50 ms are 2205, 33 ms are 1455.
        return left(audio.render(static_cast<int>(std::lround(ms * kRate / 1000))));
    }
};

// A fresh device, folder and clock for each test. The clock refers to the audio, which must
// therefore be declared before it.
class AudioTest : public ::testing::Test {
protected:
    Audio audio{Audio::Loopback{kRate}};
    SoundFiles files;
    Clock clock{audio};
};

TEST_F(AudioTest, PitchOnePointFiveRaisesA440ToneTo660) {
    auto tone = audio.loadSound(files.tone("a440.wav", 440, 1.0));
    ASSERT_TRUE(tone);
    int ch = audio.play(tone, {.loops = -1});
    ASSERT_GT(ch, 0);
    EXPECT_NEAR(frequency(clock.step(250)), 440, 2);
    audio.setPitch(ch, 1.5);
    EXPECT_DOUBLE_EQ(audio.pitch(ch), 1.5);
    clock.step(20);  // the mixer may blend the old pitch in its first block
    EXPECT_NEAR(frequency(clock.step(500)), 660, 3);
}

TEST_F(AudioTest, FadeToSilenceRampsTheGainOverItsTimeAndKeepsPlaying) {
    auto tone = audio.loadSound(files.tone("tone.wav", 500, 0.5));
    int ch = audio.play(tone, {.loops = -1});
    double full = rms(clock.step(50));
    ASSERT_GT(full, 0.1);
    audio.fade(ch, 500, 0);
    std::vector<double> levels;  // every 50 ms of the fade
    for (int i = 0; i < 12; ++i) levels.push_back(rms(clock.step(50)));
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1] + 1e-3) << i;
    // The fifth block covers 200 to 250 ms after the call, out of 500.
    EXPECT_NEAR(levels[4] / full, 0.5, 0.15);  // about half way through, about half the amplitude
    // The eleventh block begins 500 ms after the call, when the ramp is over.
    EXPECT_LT(levels[10], 1e-3);
    EXPECT_DOUBLE_EQ(audio.volume(ch), 0);
    // Unlike fadeOut, a fade to 0 leaves the sound running unheard, and its channel stays taken.
    EXPECT_TRUE(audio.isChannelPlaying(ch));
}

TEST_F(AudioTest, WavOggAndMp3AllDecodeAndPlay) {
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {
        {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    for (const Case& c : cases) {
        auto path = files.tone(c.name, 440, 1.0, 0.5, c.format);
        // Both ways of loading are tried for each format: decoded whole and streamed.
        for (const SoundHandle& sound : {audio.loadSound(path), audio.loadStream(path)}) {
            ASSERT_TRUE(sound) << c.name;
            // The tolerance leaves room for the padding a lossy encoder may add at the ends.
            EXPECT_NEAR(sound->durationMs(), 1000, 60) << c.name;
            int ch = audio.play(sound);
            ASSERT_GT(ch, 0) << c.name;
            clock.step(100);  // past any encoder delay
            EXPECT_NEAR(frequency(clock.step(500)), 440, 2) << c.name << (sound->isStream() ? " stream" : "");
            audio.stop(ch);
        }
    }
}

TEST_F(AudioTest, FadeInRampsUpFromSilenceToTheChannelVolume) {
    auto tone = audio.loadSound(files.tone("tone.wav", 500, 0.5));
    // The full level is measured on channel 2, which leaves channel 1 unused for the play under
    // test.
    int reference = audio.play(tone, {.channel = 2, .loops = -1});
    double full = rms(clock.step(50));
    audio.stop(reference);
    // The volume belongs to the channel and can be set while it is free. The play below takes
    // channel 1, the lowest free one, and must fade in to this 0.5 and not to 1.
    audio.setVolume(1, 0.5);
    int ch = audio.play(tone, {.loops = -1, .fadeInMs = 300});
    double start = rms(clock.step(50));
    // With the first block this makes 350 ms, past the end of the 300 ms fade.
    for (int i = 0; i < 6; ++i) clock.step(50);
    double after = rms(clock.step(50));
    EXPECT_LT(start, after * 0.4);
    EXPECT_NEAR(after / full, 0.5, 0.02);
    EXPECT_DOUBLE_EQ(audio.volume(ch), 0.5);
}

TEST_F(AudioTest, FadeOutStopsTheChannelAtItsEndAndLeavesItsVolumeAtZero) {
    auto tone = audio.loadSound(files.tone("tone.wav", 500, 0.5));
    std::vector<CompletionEvent> events;
    int ch =
        audio.play(tone, {.loops = -1, .onComplete = [&](const CompletionEvent& e) { events.push_back(e); }});
    int other = audio.play(tone, {.loops = -1});
    clock.step(50);
    audio.fadeOut(ch, 300);
    // These five updates reach only 200 ms into the fade, though 250 ms of it have been rendered;
    // the second of the two steps below brings the update at 300 ms, which stops the channel.
    for (int i = 0; i < 5; ++i) clock.step(50);
    EXPECT_TRUE(audio.isChannelPlaying(ch)) << "still fading at 250 ms";
    clock.step(50);
    clock.step(50);
    EXPECT_FALSE(audio.isChannelPlaying(ch));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].channel, ch);
    // The sound was cut off and did not play to its end, so the event comes with completed false.
    EXPECT_FALSE(events[0].completed);
    EXPECT_DOUBLE_EQ(audio.volume(ch), 0);
    EXPECT_TRUE(audio.isChannelPlaying(other));
    EXPECT_DOUBLE_EQ(audio.volume(other), 1);

    // The usual restore after a screen's fade-out reaches free channels too.
    audio.stopAll();
    audio.fadeAll(100, 1);
    for (int i = 0; i < 3; ++i) clock.step(50);
    EXPECT_DOUBLE_EQ(audio.volume(ch), 1);
    int again = audio.play(tone);
    // The stopped channel is the lowest free one again. Without the restore it would play at the 0
    // its fade-out left behind.
    EXPECT_EQ(again, ch);
    EXPECT_GT(rms(clock.step(50)), 0.1);
}

TEST_F(AudioTest, ARestoreAfterAFadeOutKeepsTheStopButEndsAtFullVolume) {
    // A screen change: the old screen fades everything out, the new one brings the volume back.
    auto music = audio.loadSound(files.tone("music.wav", 300, 0.5));
    int ch = audio.play(music, {.loops = -1});
    clock.step(50);
    audio.fadeOutAll(500);
    audio.fadeAll(500, 1);
    // The eleventh update is the first to come 500 ms after the two calls, so both the stop and
    // the restore are due in it.
    for (int i = 0; i < 11; ++i) clock.step(50);
    EXPECT_FALSE(audio.isChannelPlaying(ch)) << "the fade-out still ends the old music";
    EXPECT_DOUBLE_EQ(audio.volume(ch), 1);
    EXPECT_EQ(audio.play(music, {.loops = -1}), ch);
    EXPECT_GT(rms(clock.step(50)), 0.1) << "the next music is heard";
}

TEST_F(AudioTest, FadeOutAllLeavesFreeChannelsAtTheirVolume) {
    auto tone = audio.loadSound(files.tone("tone.wav", 500, 0.5));
    int ch = audio.play(tone, {.loops = -1});
    audio.fadeOutAll(100);
    for (int i = 0; i < 4; ++i) clock.step(50);
    EXPECT_FALSE(audio.isChannelPlaying(ch));
    EXPECT_DOUBLE_EQ(audio.volume(ch), 0);
    // The next channel played nothing, so the fade-out passes it by and its volume stays at 1.
    EXPECT_DOUBLE_EQ(audio.volume(ch + 1), 1);
    EXPECT_EQ(audio.freeChannelCount(), Audio::kChannelCount);
}

TEST_F(AudioTest, PauseAllSilencesAndResumeAllCarriesOn) {
    auto a = audio.loadSound(files.tone("a.wav", 300, 0.5));
    auto b = audio.loadSound(files.tone("b.wav", 700, 0.5));
    auto click = audio.loadSound(files.tone("click.wav", 1000, 0.1));
    int ca = audio.play(a, {.loops = -1});
    int cb = audio.play(b, {.loops = -1});
    EXPECT_GT(rms(clock.step(50)), 0.1);
    audio.pauseAll();
    // A short block is thrown away first, as the mixer may still ramp down from the sound before
    // the pause.
    clock.step(20);
    EXPECT_LT(rms(clock.step(100)), 1e-4);
    EXPECT_TRUE(audio.isChannelPaused(ca));
    // A paused channel counts as not playing, but it is not free either: the click below gets
    // channel 3 and not 1 or 2.
    EXPECT_FALSE(audio.isChannelPlaying(cb));

    // A sound started during the pause takes a free channel, not a paused one, and plays.
    int cc = audio.play(click);
    EXPECT_EQ(cc, 3);
    EXPECT_GT(rms(clock.step(50)), 0.05);
    // 200 ms in all for a click of 100 ms, so it has ended and its channel is free, while the
    // paused ones still wait.
    for (int i = 0; i < 3; ++i) clock.step(50);
    EXPECT_FALSE(audio.isChannelPlaying(cc));
    EXPECT_TRUE(audio.isChannelPaused(ca));

    audio.resumeAll();
    EXPECT_TRUE(audio.isChannelPlaying(ca));
    EXPECT_TRUE(audio.isChannelPlaying(cb));
    EXPECT_GT(rms(clock.step(50)), 0.1);
}

// Nothing is rendered in this test, so no sound plays out and a channel comes free only through
// stop. A play that cannot start returns 0, which is never a channel number.
TEST_F(AudioTest, PlayPicksTheLowestFreeChannelAndRefusesBusyOnes) {
    auto tone = audio.loadSound(files.tone("tone.wav", 500, 0.2));
    EXPECT_EQ(audio.play(tone, {.loops = -1}), 1);
    EXPECT_EQ(audio.play(tone, {.loops = -1}), 2);
    EXPECT_EQ(audio.play(tone, {.loops = -1}), 3);
    audio.stop(2);
    EXPECT_EQ(audio.play(tone, {.loops = -1}), 2);
    EXPECT_EQ(audio.play(tone, {.channel = 22}), 22);
    EXPECT_EQ(audio.play(tone, {.channel = 22}), 0) << "busy";
    EXPECT_EQ(audio.play(tone, {.channel = 33}), 0);
    // Channels 1 to 3 are looping and 22 is taken, so 4 is the lowest free one.
    EXPECT_EQ(audio.play(tone), 4);
    while (audio.freeChannelCount() > 0) ASSERT_GT(audio.play(tone, {.loops = -1}), 0);
    EXPECT_EQ(audio.play(tone), 0);
    EXPECT_EQ(audio.play(nullptr), 0);
}

TEST_F(AudioTest, FiniteLoopsJoinSampleExactlyAndEnd) {
    // 1000 samples of exactly ten cycles: any gap or overlap at a seam breaks the sine.
    const int n = 1000;
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = float(0.5 * std::sin(2 * std::numbers::pi * 10 * i / n));
    auto sound = audio.loadSound(files.write("cycles.wav", s));
    std::vector<CompletionEvent> events;
    // Two loops are two repeats after the first pass, so 3000 samples are expected in the output.
    int ch =
        audio.play(sound, {.loops = 2, .onComplete = [&](const CompletionEvent& e) { events.push_back(e); }});
    audio.update(0);
    auto out = left(audio.render(5000));
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (std::fabs(out[i]) > 1e-4) {
            // Both are still 0 only until the first audible sample is found; from then on only the
            // end moves.
            if (first == 0 && last == 0) first = i;
            last = i;
        }
    // The sine is close to zero at its two ends, so a few samples there may fall under the
    // threshold.
    EXPECT_NEAR(double(last - first), 3.0 * n, 4.0);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    double maxStep = 0;  // a click at a seam shows as a jump far above a sine's largest step
    for (std::size_t i = first + 1; i <= last; ++i)
        maxStep = std::max(maxStep, double(std::fabs(out[i] - out[i - 1])));
    // Ten cycles in 1000 samples make the steepest step of the sine about 0.063 of its peak, and 5
    // % is allowed on top. The same ten cycles give the 441 Hz checked below.
    EXPECT_LT(maxStep, peak * 2 * std::numbers::pi * 10 / n * 1.05);
    EXPECT_NEAR(frequency(std::vector<float>(out.begin() + long(first), out.begin() + long(last))), 441, 1);
    // The 3000 samples last 68 ms and 113 ms were rendered, but it takes an update to notice the
    // end, free the channel and send the event.
    audio.update(200);
    EXPECT_FALSE(audio.isChannelPlaying(ch));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].completed);
}

TEST_F(AudioTest, LoopingForEverKeepsPlaying) {
    // 2000 samples: twenty whole cycles, so the loop joins without a seam.
    auto tone = audio.loadSound(files.tone("short.wav", 441, 2000.0 / kRate));
    int ch = audio.play(tone, {.loops = -1});
    // Nearly a second, or about 22 passes of the 45 ms sound.
    for (int i = 0; i < 30; ++i) clock.step(33);
    EXPECT_TRUE(audio.isChannelPlaying(ch));
    EXPECT_NEAR(frequency(clock.step(500)), 441, 1);
}

TEST_F(AudioTest, StreamsPlayTheirLoopsThroughRefillsAndThenFreeTheChannel) {
    auto stream = audio.loadStream(files.tone("music.wav", 440, 1.0));
    ASSERT_TRUE(stream && stream->isStream());
    bool completed = false;
    int ch = audio.play(
        stream, {.loops = 1, .onComplete = [&](const CompletionEvent& e) { completed = e.completed; }});
    ASSERT_GT(ch, 0);
    std::vector<float> all;
    for (int i = 0; i < 75; ++i) {  // 2.5 s in frames of 33 ms
        auto part = clock.step(33);
        all.insert(all.end(), part.begin(), part.end());
    }
    std::size_t last = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::fabs(all[i]) > 1e-4) last = i;
    // One loop means two passes of the 1 s file, so the sound must end at 2 s.
    EXPECT_NEAR(double(last) / kRate, 2.0, 0.01);
    // Measured from the first crossing to the last, so silence between refills lowers the result:
    // 880 periods spread over 5 ms too many would already read below 439 Hz.
    EXPECT_NEAR(frequency(std::vector<float>(all.begin(), all.begin() + long(last))), 440, 1);
    EXPECT_FALSE(audio.isChannelPlaying(ch));
    EXPECT_TRUE(completed);
}

TEST_F(AudioTest, AStreamStarvedByALongFrameCarriesOn) {
    auto stream = audio.loadStream(files.tone("music.wav", 440, 3.0));
    int ch = audio.play(stream);
    clock.step(33);
    audio.render(kRate * 3 / 2);  // a 1.5 s hitch without an update: the queue runs dry
    // Rendering directly goes round the clock, so the time is added by hand for the next update to
    // see the whole gap.
    clock.nowMs += 1500;
    EXPECT_GT(rms(clock.step(33)), 0.1);
    EXPECT_TRUE(audio.isChannelPlaying(ch));
    EXPECT_NEAR(frequency(clock.step(300)), 440, 2);
}

TEST_F(AudioTest, DisposeStopsItsChannelsAndTheHandlePlaysNothing) {
    auto tone = audio.loadSound(files.tone("tone.wav", 500, 0.2));
    auto other = audio.loadSound(files.tone("other.wav", 300, 0.2));
    int a = audio.play(tone, {.loops = -1});
    int b = audio.play(tone, {.loops = -1});
    int c = audio.play(other, {.loops = -1});
    // Disposing goes by sound and not by channel: both plays of the tone stop, and the other sound
    // goes on.
    audio.dispose(tone);
    EXPECT_FALSE(audio.isChannelPlaying(a));
    EXPECT_FALSE(audio.isChannelPlaying(b));
    EXPECT_TRUE(audio.isChannelPlaying(c));
    EXPECT_TRUE(tone->isDisposed());
    EXPECT_EQ(audio.play(tone), 0);
}

TEST_F(AudioTest, DisposeWhenStoppedWaitsForTheLastChannelOfTheSound) {
    auto music = audio.loadSound(files.tone("music.wav", 500, 0.2));
    auto idle = audio.loadSound(files.tone("idle.wav", 300, 0.2));
    int ch = audio.play(music, {.loops = -1});
    audio.fadeOut(ch, 200);
    audio.disposeWhenStopped(music);
    audio.disposeWhenStopped(idle);
    EXPECT_TRUE(idle->isDisposed()) << "played nowhere: at once";
    clock.step(100);
    // The updates so far came at 0 and 100 ms, so the 200 ms fade has not ended and the sound must
    // still be there, though 200 ms of it are rendered.
    clock.step(100);
    EXPECT_FALSE(music->isDisposed());
    EXPECT_TRUE(audio.isChannelPlaying(ch));
    // This update comes at 200 ms, when the fade is over; the disposal has until the next one, at
    // 210 ms, to follow.
    clock.step(10);
    clock.step(10);
    EXPECT_FALSE(audio.isChannelPlaying(ch));
    EXPECT_TRUE(music->isDisposed());
}

TEST_F(AudioTest, ASourceActsOnItsOwnPlayOnly) {
    auto tone = audio.loadSound(files.tone("tone.wav", 440, 0.2));
    const int ch = audio.play(tone, {.loops = -1});
    // A source stands for this one play and not for the channel. Once the play has ended it
    // reports no sound and its calls do nothing, so a handle kept too long cannot disturb whatever
    // plays there next.
    Source source = audio.source(ch);
    EXPECT_TRUE(source.isCurrent());
    EXPECT_EQ(source.sound(), tone);
    source.setPitch(1.5);
    EXPECT_DOUBLE_EQ(audio.pitch(ch), 1.5);
    EXPECT_DOUBLE_EQ(source.pitch(), 1.5);

    audio.stop(ch);
    ASSERT_EQ(audio.play(tone, {.channel = ch, .loops = -1}), ch);
    EXPECT_FALSE(source.isCurrent()) << "the same sound again is another play";
    EXPECT_EQ(source.sound(), nullptr);
    source.setPitch(0.5);
    // Still 1.5: the old source did not reach the new play, and the pitch set earlier stayed with
    // the channel through the stop and the restart.
    EXPECT_DOUBLE_EQ(audio.pitch(ch), 1.5);
    EXPECT_TRUE(audio.source(ch).isCurrent());
    EXPECT_FALSE(audio.source(ch + 1).isCurrent()) << "a free channel";
}

TEST(AudioWithoutDevice, EveryCallIsASilentNoOp) {
    SoundFiles files;
    Audio audio("no such device");
    EXPECT_FALSE(audio.hasDevice());
    auto tone = audio.loadSound(files.tone("tone.wav", 440, 0.1));
    // Loading works without a device; it is play that returns 0, so callers get a usable handle
    // and need no special case.
    EXPECT_TRUE(tone);
    EXPECT_EQ(audio.play(tone, {.loops = -1}), 0);
    audio.fadeAll(500, 1);
    audio.fadeOutAll(500);
    audio.pauseAll();
    audio.resumeAll();
    audio.setPitch(1, 1.5);
    audio.stopAll();
    audio.update(1000);
    audio.dispose(tone);
    EXPECT_TRUE(audio.render(100).empty());
    EXPECT_FALSE(audio.isChannelPlaying(1));
}

TEST(AudioDevice, TheDefaultDeviceOpensHeadless) {
    Audio audio;  // the null device under ALSOFT_DRIVERS=null
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.freeChannelCount(), Audio::kChannelCount);
}

TEST(AudioFiles, MissingOrEmptyFilesLoadNothing) {
    SoundFiles files;
    Audio audio{Audio::Loopback{}};
    EXPECT_EQ(audio.loadSound("/nonexistent/boton.mp3"), nullptr);
    EXPECT_EQ(audio.loadStream("/nonexistent/menu.mp3"), nullptr);
    // A tone of zero seconds writes a file that exists but holds no samples, and it loads as null
    // just like a missing one.
    EXPECT_EQ(audio.loadSound(files.tone("empty.wav", 1, 0.0)), nullptr);
}

}  // namespace

TEST_F(AudioTest, PlaysAreCountedByFileWhenAChannelStartsThem) {
    const std::string path = files.tone("count.wav", 440, 0.05);
    auto sound = audio.loadSound(path);
    ASSERT_GT(audio.play(sound, {.channel = 3}), 0);
    EXPECT_EQ(audio.play(sound, {.channel = 3}), 0);  // the busy channel refuses it
    clock.step(200);                                  // played out, the channel freed
    EXPECT_GT(audio.play(sound), 0);
    // Three calls to play, two of which started: the refusal on the busy channel is not counted.
    // The count goes by file path and holds over different channels, and a file never played reads
    // 0.
    EXPECT_EQ(audio.timesPlayed(path), 2);
    EXPECT_EQ(audio.timesPlayed("elsewhere.wav"), 0);
}
