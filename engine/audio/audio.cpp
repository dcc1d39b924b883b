/*
 * Plays decoded and streamed sounds on a fixed set of OpenAL sources, one per channel, numbered
 * from 1. A play claims a free channel and queues its first data; after that the per-frame update
 * does the work: it moves fades, stops channels whose fade-out is over, refills queues, frees
 * finished channels, and last of all disposes waiting sounds and calls completion listeners.
 * Without a context the object stays usable but silent: channel lookups give null and plays return
 * 0. Sources handed out carry a play count and a lifetime token, so an old one is recognised as
 * stale.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/audio/sound_file.h"
#include "engine/core/console.h"

namespace engine::audio {

namespace {

// Four buffers of 8192 frames keep about 0.7 s of a 44.1 kHz stream queued: ample for a frame
// loop refilling 30 times a second.
constexpr int kStreamBuffers = 4;
constexpr std::int64_t kStreamBufferFrames = 8192;
// A finite loop of a decoded sound is the same buffer queued once per play, which joins the
// plays sample-exactly; at most this many copies are queued at a time and topped up in update.
constexpr int kMaxQueuedCopies = 16;

// Samples are 16 bits wide throughout, and any channel count other than two is treated as mono.
ALenum formatFor(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// A linear volume change, with its start measured on the clock that is passed to update.
struct Ramp {
    bool active = false;
    double from = 0, to = 0, startMs = 0, timeMs = 0;
};

// One OpenAL source and the state of what it plays. Volume, pitch and ramp belong to the channel,
// not to the sound: finish leaves them alone, so the next sound on the channel inherits them.
struct Channel {
    ALuint source = 0;
    SoundHandle sound;
    bool active = false;  ///< playing or paused
    bool paused = false;
    double volume = 1;
    float pitch = 1;
    Ramp ramp;
    bool stopPending = false;  ///< a fade-out stops the channel at stopAtMs
    double stopAtMs = 0;
    // Copies already in the OpenAL queue are not counted here, so zero does not mean that the
    // sound is over.
    int copiesLeft = 0;  ///< decoded sound, finite loop: plays not queued yet
    bool loopForever = false;
    std::unique_ptr<SoundFile> stream;
    std::vector<ALuint> streamBuffers;
    int streamLoopsLeft = 0;  ///< -1 for ever
    bool streamEnded = false;
    std::function<void(const CompletionEvent&)> onComplete;
    std::uint64_t play = 0;  ///< counts the plays started on the channel
};

}  // namespace

struct Audio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int loopbackRate = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::array<Channel, kChannelCount> channels;
    // Time of the latest update; a fade started between two updates counts from the earlier one.
    double nowMs = 0;
    struct Pending {
        std::function<void(const CompletionEvent&)> listener;
        CompletionEvent event;
    };
    std::vector<Pending> pending;
    std::map<std::string, int> plays;  ///< by file path, for tests that ask what was played
    std::vector<std::weak_ptr<Sound>> sounds;
    std::vector<SoundHandle> disposeWhenStopped;
    // Lives exactly as long as this Impl; holders of a weak reference can tell whether the audio
    // object still exists before they use a pointer to it.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // Decode space shared by all streams. Its content is copied into an OpenAL buffer before the
    // next stream uses it.
    std::vector<std::int16_t> scratch;

    bool ready() const { return context != nullptr; }

    bool isPlayed(const SoundHandle& sound) const {
        return std::any_of(channels.begin(), channels.end(),
                           [&sound](const Channel& c) { return c.active && c.sound == sound; });
    }

    // Turns a channel number from 1 up into its slot. Null covers both a bad number and a missing
    // context, so callers need only this one check before they touch OpenAL.
    Channel* at(int channel) {
        if (!ready() || channel < 1 || channel > kChannelCount) return nullptr;
        return &channels[static_cast<std::size_t>(channel - 1)];
    }
    const Channel* at(int channel) const { return const_cast<Impl*>(this)->at(channel); }

    void createSources() {
        for (Channel& c : channels) {
            alGenSources(1, &c.source);
            // Flat stereo playback: no position, no distance attenuation.
            alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(c.source, AL_POSITION, 0, 0, 0);
            alSourcef(c.source, AL_ROLLOFF_FACTOR, 0);
        }
    }

    void applyGain(Channel& c) { alSourcef(c.source, AL_GAIN, static_cast<float>(c.volume)); }

    // Linear between the ends and held at them outside the time span. From 0.2 to 1.0 over 1000
    // ms, started at 5000, the value at 5250 is 0.2 + 0.8 * 0.25 = 0.4. The early return also
    // avoids dividing by zero.
    double rampValue(const Ramp& r) const {
        if (r.timeMs <= 0) return r.to;
        double t = std::clamp((nowMs - r.startMs) / r.timeMs, 0.0, 1.0);
        return r.from + (r.to - r.from) * t;
    }

    // Replaces any ramp under way. With a time of zero or less no ramp is left active and the
    // volume jumps to the target at once; otherwise update moves it from here on.
    void startRamp(Channel& c, double from, double to, double timeMs) {
        c.volume = from;
        c.ramp = Ramp{timeMs > 0, from, clamp01(to), nowMs, timeMs};
        if (!c.ramp.active) c.volume = c.ramp.to;
        applyGain(c);
    }

    ALint sourceState(const Channel& c) const {
        ALint state = AL_STOPPED;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // The source must have let go of the buffers before this runs, since OpenAL refuses to delete
    // a buffer that is still attached; finish therefore stops and detaches first.
    void releaseStream(Channel& c) {
        c.stream.reset();
        if (!c.streamBuffers.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(c.streamBuffers.size()), c.streamBuffers.data());
            c.streamBuffers.clear();
        }
    }

    // Frees the channel; its listener hears about it in the next update.
    void finish(int number, bool completed) {
        Channel& c = channels[static_cast<std::size_t>(number - 1)];
        // A channel that is already free is left alone, so repeated stops are harmless and a
        // listener is queued at most once per play.
        if (!c.active) return;
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);
        releaseStream(c);
        // The event copies the sound handle before the channel drops its own, which keeps the
        // sound object alive until the listener has run.
        if (c.onComplete)
            pending.push_back({std::move(c.onComplete), CompletionEvent{number, c.sound, completed}});
        c.active = false;
        c.paused = false;
        c.stopPending = false;
        c.copiesLeft = 0;
        c.loopForever = false;
        c.sound.reset();
        c.onComplete = nullptr;
    }

    // Returns a channel number, or 0 when every channel is busy; play passes that 0 to the lookup,
    // which rejects it.
    int lowestFree() const {
        for (int i = 0; i < kChannelCount; ++i)
            if (!channels[static_cast<std::size_t>(i)].active) return i + 1;
        return 0;
    }

    void queueCopies(Channel& c, int count) {
        for (int i = 0; i < count; ++i) alSourceQueueBuffers(c.source, 1, &c.sound->m_buffer);
        c.copiesLeft -= count;
    }

    // Fills one stream buffer; false when the stream has nothing more to give.
    bool fillStreamBuffer(Channel& c, ALuint buffer) {
        const int ch = c.stream->channels();
        scratch.resize(static_cast<std::size_t>(kStreamBufferFrames * ch));
        std::int64_t filled = 0;
        while (filled < kStreamBufferFrames) {
            // The read offset is in samples, not frames, hence the factor of the channel count:
            // after 1000 stereo frames writing goes on at sample 2000.
            std::int64_t got = c.stream->read(scratch.data() + filled * ch, kStreamBufferFrames - filled);
            if (got > 0) {
                filled += got;
                continue;
            }
            // At the end of the file the loop rewinds and keeps filling the same buffer, so a
            // repeat leaves no gap. With 5000 frames in the file and one loop left, the buffer
            // takes 5000 frames, then 3192 from the start, which makes 8192.
            if (c.streamLoopsLeft == 0 || !c.stream->rewind()) {
                c.streamEnded = true;
                break;
            }
            // A count of -1 is never lowered and so loops for ever.
            if (c.streamLoopsLeft > 0) --c.streamLoopsLeft;
            // An empty file would loop here for ever.
            if (c.stream->frames() == 0) {
                c.streamEnded = true;
                break;
            }
        }
        // A short last buffer still counts as filled: it is queued and true is returned, although
        // the stream is already marked as ended.
        if (filled == 0) return false;
        // The size is in bytes, two per sample: 8192 stereo frames give 8192 * 2 * 2 = 32768.
        alBufferData(buffer, formatFor(ch), scratch.data(), static_cast<ALsizei>(filled * ch * 2),
                     c.stream->sampleRate());
        alSourceQueueBuffers(c.source, 1, &buffer);
        return true;
    }

    // OpenAL gives back only buffers it has finished with. A stream reuses the returned names for
    // new data; a decoded sound has one name repeated, so there only the count matters.
    std::vector<ALuint> unqueueProcessed(Channel& c) {
        ALint processed = 0;
        alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
        std::vector<ALuint> done(static_cast<std::size_t>(std::max(processed, 0)));
        if (processed > 0) alSourceUnqueueBuffers(c.source, processed, done.data());
        return done;
    }

    void refillStream(Channel& c) {
        for (ALuint b : unqueueProcessed(c))
            if (!c.streamEnded) fillStreamBuffer(c, b);  // spare buffers are freed with the channel
    }

    // Keeps one playing channel supplied and frees it when it has played out. The caller leaves
    // out paused channels. A decoded sound that loops for ever needs no topping up, because the
    // source itself loops.
    void feed(int number) {
        Channel& c = channels[static_cast<std::size_t>(number - 1)];
        if (c.stream) {
            refillStream(c);
        } else if (!c.loopForever && c.copiesLeft > 0) {
            auto done = unqueueProcessed(c);
            queueCopies(c, std::min(static_cast<int>(done.size()), c.copiesLeft));
        }
        if (sourceState(c) != AL_STOPPED) return;
        ALint queued = 0, processed = 0;
        alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
        bool moreToPlay = c.stream ? (!c.streamEnded || queued > processed) : c.copiesLeft > 0;
        if (!moreToPlay) {
            // Reaching the end by itself is the one case reported as completed; stops, fade-outs
            // and disposal pass false.
            finish(number, true);
            return;
        }
        // Starved (no update for longer than the queue lasts): top up and carry on.
        if (c.stream) {
            refillStream(c);
        } else {
            unqueueProcessed(c);
            queueCopies(c, std::min(kMaxQueuedCopies, c.copiesLeft));
        }
        alSourcePlay(c.source);
    }

    void dispatchPending() {
        // Listeners may play or stop sounds; what they cause is reported in the next update.
        std::vector<Pending> events;
        events.swap(pending);
        for (Pending& p : events) p.listener(p.event);
    }
};

}  // namespace engine::audio

namespace engine::audio {

Audio::Audio(const char* deviceName) : m_impl(std::make_unique<Impl>()) {
    Impl& m = *m_impl;
    m.device = alcOpenDevice(deviceName);
    // A failure here leaves the context null, which is what every later call tests to stay silent.
    if (!m.device) {
        console::print("audio: no output device, the game runs silent");
        return;
    }
    m.context = alcCreateContext(m.device, nullptr);
    if (!m.context || !alcMakeContextCurrent(m.context)) {
        console::print("audio: cannot create a context, the game runs silent");
        if (m.context) alcDestroyContext(m.context);
        m.context = nullptr;
        return;
    }
    m.createSources();
}

// Plays into memory instead of to an output device: sound is produced only as render asks for it.
// Both entry points belong to an OpenAL extension, so they are looked up at run time and may be
// absent.
Audio::Audio(Loopback loopback) : m_impl(std::make_unique<Impl>()) {
    Impl& m = *m_impl;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    m.renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !m.renderSamples || !(m.device = openLoopback(nullptr))) {
        console::print("audio: no loopback device, the audio runs silent");
        return;
    }
    // Float stereo is fixed here, and render sizes its output to match. The closing 0 ends the
    // list for OpenAL.
    const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FREQUENCY,
                                 loopback.sampleRate,
                                 0};
    m.context = alcCreateContext(m.device, attributes);
    if (!m.context || !alcMakeContextCurrent(m.context)) {
        console::print("audio: cannot create a loopback context, the audio runs silent");
        if (m.context) alcDestroyContext(m.context);
        m.context = nullptr;
        return;
    }
    m.loopback = true;
    m.loopbackRate = loopback.sampleRate;
    m.createSources();
}

Audio::~Audio() {
    Impl& m = *m_impl;
    if (m.context) {
        // Channels come first so that their sources release all buffers; then the sounds' buffers,
        // the sources, the context and the device can go in turn.
        for (int i = 1; i <= kChannelCount; ++i) m.finish(i, false);
        // Listeners are dropped uncalled, so no callback runs while the object is being destroyed.
        m.pending.clear();
        for (auto& weak : m.sounds)
            if (auto sound = weak.lock(); sound && sound->m_buffer != 0) {
                alDeleteBuffers(1, &sound->m_buffer);
                // Handles may outlive the audio object; zeroing the name keeps them from referring
                // to a deleted buffer.
                sound->m_buffer = 0;
            }
        for (Channel& c : m.channels) alDeleteSources(1, &c.source);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m.context);
    }
    if (m.device) alcCloseDevice(m.device);
}

bool Audio::hasDevice() const {
    return m_impl->ready();
}

SoundHandle Audio::loadSound(const std::string& path) {
    Impl& m = *m_impl;
    SoundFile file(path);
    if (!file.isOpen()) {
        console::print("audio: cannot load " + path + ": " + file.error());
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    sound->m_path = path;
    sound->m_channels = file.channels();
    sound->m_sampleRate = file.sampleRate();
    // Without a context the handle still describes the file, but it has no buffer, so play turns
    // it down.
    if (!m.ready()) {
        sound->m_frames = file.frames();
        return sound;
    }
    std::vector<std::int16_t> samples = file.readAll();
    // The length comes from the samples actually decoded: 88200 samples in two channels are 44100
    // frames.
    sound->m_frames = static_cast<std::int64_t>(samples.size()) / file.channels();
    if (samples.empty()) {
        console::print("audio: " + path + " holds no sound");
        return nullptr;
    }
    alGetError();  // an error left by an earlier call must not fail this load
    alGenBuffers(1, &sound->m_buffer);
    alBufferData(sound->m_buffer, formatFor(file.channels()), samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), file.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        console::print("audio: cannot buffer " + path);
        alDeleteBuffers(1, &sound->m_buffer);
        return nullptr;
    }
    sound->m_owner = m.alive;
    // Only a weak reference is kept, so this list does not keep a sound loaded; the next line
    // drops entries whose sound is gone.
    m.sounds.push_back(sound);
    std::erase_if(m.sounds, [](const std::weak_ptr<Sound>& w) { return w.expired(); });
    return sound;
}

// Opens the file just to check it and read its format. Every play opens the file anew, so one
// stream can run on several channels, each at its own position.
SoundHandle Audio::loadStream(const std::string& path) {
    SoundFile file(path);
    if (!file.isOpen()) {
        console::print("audio: cannot open stream " + path + ": " + file.error());
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    sound->m_path = path;
    sound->m_stream = true;
    sound->m_channels = file.channels();
    sound->m_sampleRate = file.sampleRate();
    sound->m_frames = file.frames();
    return sound;
}

void Audio::dispose(const SoundHandle& sound) {
    Impl& m = *m_impl;
    if (!sound || sound->m_disposed) return;
    // Channels playing the sound are freed first, since a buffer attached to a source cannot be
    // deleted. Their listeners are still told, with completed false.
    for (int i = 1; i <= kChannelCount; ++i)
        if (m.channels[static_cast<std::size_t>(i - 1)].sound == sound) m.finish(i, false);
    if (sound->m_buffer != 0 && m.ready()) alDeleteBuffers(1, &sound->m_buffer);
    sound->m_buffer = 0;
    sound->m_disposed = true;
}

// A sound in use waits in a list that update checks each time. Adding it twice does no harm, as
// the second disposal finds it already disposed.
void Audio::disposeWhenStopped(const SoundHandle& sound) {
    if (!sound || sound->m_disposed) return;
    if (m_impl->isPlayed(sound))
        m_impl->disposeWhenStopped.push_back(sound);
    else
        dispose(sound);
}

int Audio::play(const SoundHandle& sound, PlayOptions options) {
    Impl& m = *m_impl;
    if (!m.ready() || !sound || sound->m_disposed) return 0;
    if (!sound->m_stream && sound->m_buffer == 0) return 0;
    int number = options.channel == 0 ? m.lowestFree() : options.channel;
    Channel* c = m.at(number);
    // A busy channel keeps what it plays: a sound started again and again on one channel (a
    // squeal held frame after frame) then plays on unbroken instead of restarting.
    if (!c || c->active) return 0;

    const int loops = std::max(options.loops, -1);
    c->sound = sound;
    // Detaching the buffer returns the source to a neutral state in which it can take either a
    // queue or a single buffer. Looping is switched off because on a queue it would repeat the
    // whole queue.
    alSourceStop(c->source);
    alSourcei(c->source, AL_BUFFER, 0);
    alSourcei(c->source, AL_LOOPING, AL_FALSE);
    if (sound->m_stream) {
        c->stream = std::make_unique<SoundFile>(sound->m_path);
        // The channel is not marked active until later, so a failed open only has to undo these
        // two fields to leave it free.
        if (!c->stream->isOpen()) {
            console::print("audio: cannot open stream " + sound->m_path + ": " + c->stream->error());
            c->stream.reset();
            c->sound.reset();
            return 0;
        }
        c->streamLoopsLeft = loops;
        c->streamEnded = false;
        c->streamBuffers.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, c->streamBuffers.data());
        // A short file may need fewer than all the buffers; filling stops once the stream has
        // ended, and the unused ones are deleted with the channel.
        for (ALuint b : c->streamBuffers)
            if (c->streamEnded || !m.fillStreamBuffer(*c, b)) break;
    } else if (loops < 0) {
        c->loopForever = true;
        alSourcei(c->source, AL_BUFFER, static_cast<ALint>(sound->m_buffer));
        alSourcei(c->source, AL_LOOPING, AL_TRUE);
    } else {
        // The loop count means repeats after the first play. With 20 loops there are 21 plays: 16
        // are queued now and 5 wait for update to add them as earlier copies finish.
        c->copiesLeft = loops + 1;
        m.queueCopies(*c, std::min(kMaxQueuedCopies, c->copiesLeft));
    }
    c->active = true;
    c->paused = false;
    c->stopPending = false;
    // A new number for each start makes every Source taken from an earlier play of this channel
    // stale.
    ++c->play;
    c->onComplete = std::move(options.onComplete);
    // The fade-in rises from silence to where the channel was heading, or to its present volume if
    // no ramp is active: a channel at 0.8 starts at 0 and ends at 0.8.
    if (options.fadeInMs > 0) m.startRamp(*c, 0, c->ramp.active ? c->ramp.to : c->volume, options.fadeInMs);
    alSourcePlay(c->source);
    ++m.plays[sound->m_path];
    return number;
}

int Audio::timesPlayed(const std::string& path) const {
    const auto it = m_impl->plays.find(path);
    return it == m_impl->plays.end() ? 0 : it->second;
}

void Audio::stop(int channel) {
    if (m_impl->at(channel)) m_impl->finish(channel, false);
}

void Audio::stopAll() {
    for (int i = 1; i <= kChannelCount; ++i) stop(i);
}

void Audio::pause(int channel) {
    Channel* c = m_impl->at(channel);
    if (!c || !c->active || c->paused) return;
    alSourcePause(c->source);
    c->paused = true;
}

void Audio::pauseAll() {
    for (int i = 1; i <= kChannelCount; ++i) pause(i);
}

void Audio::resume(int channel) {
    Channel* c = m_impl->at(channel);
    if (!c || !c->paused) return;
    c->paused = false;
    // A source that ran out just before the pause is left stopped: update frees the channel.
    if (m_impl->sourceState(*c) == AL_PAUSED) alSourcePlay(c->source);
}

void Audio::resumeAll() {
    for (int i = 1; i <= kChannelCount; ++i) resume(i);
}

// Works on a free channel too, setting the level for its next sound. An active ramp is cancelled,
// as the next update would otherwise overwrite the new value.
void Audio::setVolume(int channel, double volume) {
    Channel* c = m_impl->at(channel);
    if (!c) return;
    c->ramp.active = false;
    c->volume = clamp01(volume);
    m_impl->applyGain(*c);
}

void Audio::setVolumeAll(double volume) {
    for (int i = 1; i <= kChannelCount; ++i) setVolume(i, volume);
}

double Audio::volume(int channel) const {
    const Channel* c = m_impl->at(channel);
    return c ? c->volume : 0;
}

void Audio::fade(int channel, double timeMs, double volume) {
    Channel* c = m_impl->at(channel);
    if (c) m_impl->startRamp(*c, c->volume, volume, timeMs);
}

void Audio::fadeAll(double timeMs, double volume) {
    for (int i = 1; i <= kChannelCount; ++i) fade(i, timeMs, volume);
}

// A free channel is ignored. With no time the channel is silenced and freed at once; otherwise it
// keeps playing until the first update at or after the stop time, which is also when the ramp
// reaches zero.
void Audio::fadeOut(int channel, double timeMs) {
    Channel* c = m_impl->at(channel);
    if (!c || !c->active) return;
    if (timeMs <= 0) {
        m_impl->startRamp(*c, c->volume, 0, 0);
        m_impl->finish(channel, false);
        return;
    }
    m_impl->startRamp(*c, c->volume, 0, timeMs);
    c->stopPending = true;
    c->stopAtMs = m_impl->nowMs + timeMs;
}

void Audio::fadeOutAll(double timeMs) {
    for (int i = 1; i <= kChannelCount; ++i) fadeOut(i, timeMs);
}

// Values of zero or less are ignored. The pitch can be set on a free channel and stays for later
// sounds.
void Audio::setPitch(int channel, double pitch) {
    Channel* c = m_impl->at(channel);
    if (!c || pitch <= 0) return;
    c->pitch = static_cast<float>(pitch);
    alSourcef(c->source, AL_PITCH, c->pitch);
}

double Audio::pitch(int channel) const {
    const Channel* c = m_impl->at(channel);
    return c ? c->pitch : 1;
}

// Gives an empty Source for a free or invalid channel; otherwise it is tied to the play under way
// and not just to the channel number.
Source Audio::source(int channel) const {
    Source s;
    const Channel* c = m_impl->at(channel);
    if (!c || !c->active) return s;
    s.m_audio = const_cast<Audio*>(this);
    s.m_alive = m_impl->alive;
    s.m_channel = channel;
    s.m_play = c->play;
    return s;
}

bool Audio::isCurrent(const Source& source) const {
    const Channel* c = m_impl->at(source.m_channel);
    return c && c->active && c->play == source.m_play;
}

bool Source::isCurrent() const {
    // The lifetime token is tested first, because the audio pointer may no longer be valid once it
    // has expired.
    return !m_alive.expired() && m_audio->isCurrent(*this);
}

SoundHandle Source::sound() const {
    return isCurrent() ? m_audio->m_impl->channels[static_cast<std::size_t>(m_channel - 1)].sound : nullptr;
}

void Source::setPitch(double pitch) {
    if (isCurrent()) m_audio->setPitch(m_channel, pitch);
}

double Source::pitch() const {
    return isCurrent() ? m_audio->pitch(m_channel) : 1;
}

bool Audio::isChannelPlaying(int channel) const {
    const Channel* c = m_impl->at(channel);
    return c && c->active && !c->paused;
}

bool Audio::isChannelPaused(int channel) const {
    const Channel* c = m_impl->at(channel);
    return c && c->paused;
}

int Audio::freeChannelCount() const {
    if (!m_impl->ready()) return 0;
    return static_cast<int>(std::count_if(m_impl->channels.begin(), m_impl->channels.end(),
                                          [](const Channel& c) { return !c.active; }));
}

void Audio::update(double nowMs) {
    Impl& m = *m_impl;
    if (!m.ready()) return;
    m.nowMs = nowMs;
    for (int i = 1; i <= kChannelCount; ++i) {
        Channel& c = m.channels[static_cast<std::size_t>(i - 1)];
        // Ramps also advance on free and paused channels. The value is taken before the ramp is
        // switched off, so the last step lands exactly on the target.
        if (c.ramp.active) {
            c.volume = m.rampValue(c.ramp);
            if (nowMs >= c.ramp.startMs + c.ramp.timeMs) c.ramp.active = false;
            m.applyGain(c);
        }
        // A fade-out that is due ends the channel before it is fed, and it counts as not completed
        // even if the sound was near its end.
        if (c.active && c.stopPending && nowMs >= c.stopAtMs) {
            m.finish(i, false);
            continue;
        }
        if (c.active && !c.paused) m.feed(i);
    }
    // The list is emptied first and sounds still in use are put back, so each one is looked at
    // once per update.
    std::vector<SoundHandle> waiting;
    waiting.swap(m.disposeWhenStopped);
    for (auto& sound : waiting) {
        if (m.isPlayed(sound))
            m.disposeWhenStopped.push_back(std::move(sound));
        else
            dispose(sound);
    }
    // Listeners run last, when all channels are up to date, so one freed above can be used again
    // from its own completion listener.
    m.dispatchPending();
}

// Returns interleaved left and right samples, so 256 frames give 512 floats; the result is empty
// without a loopback context or for a count of zero or less.
std::vector<float> Audio::render(int frames) {
    Impl& m = *m_impl;
    if (!m.ready() || !m.loopback || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    m.renderSamples(m.device, out.data(), frames);
    return out;
}

int Audio::sampleRate() const {
    return m_impl->loopback ? m_impl->loopbackRate : 0;
}

}  // namespace engine::audio
