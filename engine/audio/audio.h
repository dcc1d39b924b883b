#pragma once
/// Audio: 32 channels, numbered 1 to 32, on OpenAL Soft; sounds decoded with libsndfile.
///
/// Time: the audio has no clock of its own. The frame loop calls update(nowMs) once per frame
/// with the app clock; fades start at the time of the last update and advance in update, streams
/// are refilled there, finished channels are noticed there and their onComplete listeners run
/// there (never inside play, stop or any other call).
///
/// Volume is a property of the channel, not of the sound: it stays as a fade or setVolume left
/// it, for later sounds on that channel too. fadeOut leaves the channel at 0, so a screen that
/// fades everything out must bring the volume back (fadeAll(500, 1)) before it plays again.
/// Pitch is likewise kept by the channel's source until it is set again.
///
/// Without an output device every call is a harmless no-op: play returns 0. Headless machines
/// open OpenAL Soft's null device (ALSOFT_DRIVERS=null); tests use the loopback device, which
/// mixes only when render() is called, so what plays can be measured exactly.
///
/// One Audio at a time per process: it makes its OpenAL context current. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound.h"

namespace engine::audio {

/// What an onComplete listener receives, from update().
struct CompletionEvent {
    int channel = 0;
    SoundHandle sound;
    bool completed = false;  ///< true: played to its end; false: stopped, faded out or disposed
};

struct PlayOptions {
    int channel = 0;      ///< 1..32; 0 picks the lowest free channel (neither playing nor paused)
    int loops = 0;        ///< further plays after the first; -1 loops for ever
    double fadeInMs = 0;  ///< > 0: the channel ramps from silence to its volume over this time
    std::function<void(const CompletionEvent&)> onComplete;
};

class Audio;

/// The audio source of one play on a channel, as Audio::source gives it. It stands for that play
/// alone: once the channel has stopped, or started another play, it acts on nothing.
class Source {
public:
    Source() = default;
    /// Its play is still on its channel (playing or paused).
    bool isCurrent() const;
    /// The sound of its play; nullptr once the play is over.
    SoundHandle sound() const;
    /// The pitch of its play: 1 is normal, 1.5 plays a fifth higher and faster.
    void setPitch(double pitch);
    double pitch() const;

private:
    friend class Audio;
    Audio* m_audio = nullptr;
    std::weak_ptr<int> m_alive;  ///< expires with the Audio
    int m_channel = 0;
    std::uint64_t m_play = 0;
};

class Audio {
public:
    static constexpr int kChannelCount = 32;

    /// Selects the loopback device: nothing reaches a speaker; render() mixes on demand.
    struct Loopback {
        int sampleRate = 44100;
    };

    /// Opens the named output device, or the default one for nullptr. When it cannot be opened
    /// the audio runs silent (hasDevice() false).
    explicit Audio(const char* deviceName = nullptr);
    explicit Audio(Loopback loopback);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool hasDevice() const;

    /// Decodes the whole file into memory (short sounds, loops that must be sample-exact).
    /// nullptr when the file cannot be read; the reason goes to the console.
    SoundHandle loadSound(const std::string& path);
    /// Opens the file for decoding while it plays (long music). nullptr when it cannot be read.
    SoundHandle loadStream(const std::string& path);
    /// Stops every channel playing the sound and frees its memory; the handle then plays nothing.
    void dispose(const SoundHandle& sound);
    /// Frees the sound as dispose does once no channel plays it any more (noticed in update; at
    /// once when none does now).
    void disposeWhenStopped(const SoundHandle& sound);

    /// Starts the sound; returns its channel, or 0 when nothing plays: no device, a null or
    /// disposed sound, a given channel that is busy or out of range, or no free channel left.
    int play(const SoundHandle& sound, PlayOptions options = {});

    /// One channel (1..32; other numbers do nothing) or every channel.
    void stop(int channel);
    void stopAll();
    void pause(int channel);
    void pauseAll();
    void resume(int channel);
    void resumeAll();

    /// Volume 0..1 (clamped). Setting it cancels a fade running on that channel.
    void setVolume(int channel, double volume);
    void setVolumeAll(double volume);
    double volume(int channel) const;

    /// Ramps the volume linearly to the target over timeMs; the sound plays on.
    void fade(int channel, double timeMs, double volume);
    /// Every channel, free ones included, so later sounds start at the new volume.
    void fadeAll(double timeMs, double volume);
    /// Ramps a playing or paused channel to 0 over timeMs and stops it then; free channels are
    /// left alone.
    void fadeOut(int channel, double timeMs);
    void fadeOutAll(double timeMs);

    /// The pitch of the channel's source: 1 is normal, 1.5 plays a fifth higher and faster.
    void setPitch(int channel, double pitch);
    double pitch(int channel) const;
    /// The source of the channel's current play; one that acts on nothing for a free channel.
    Source source(int channel) const;

    bool isChannelPlaying(int channel) const;  ///< playing and not paused
    bool isChannelPaused(int channel) const;
    /// How many times a sound loaded from `path` was started on a channel. Channels free
    /// themselves when the device has played a sound out, in real time; this count does not
    /// depend on how long that took.
    int timesPlayed(const std::string& path) const;
    int freeChannelCount() const;

    /// Once per frame: advances fades, refills streams, frees finished channels and runs their
    /// onComplete listeners. nowMs is the app clock in ms.
    void update(double nowMs);

    /// Loopback only: mixes the next frames and returns them as interleaved stereo floats
    /// (left, right, ...). Empty on any other device.
    std::vector<float> render(int frames);
    /// The mixing rate of a loopback device; 0 otherwise.
    int sampleRate() const;

private:
    friend class Source;
    bool isCurrent(const Source& source) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::audio
