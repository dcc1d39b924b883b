#pragma once
/// A loaded sound: decoded into one OpenAL buffer, or a stream decoded while it plays. Made by
/// Audio::loadSound and Audio::loadStream; shared by the game and the channels playing it.

#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class Sound {
public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return m_path; }
    bool isStream() const { return m_stream; }
    /// Length of one play in ms, from the file's frame count (an estimate for some mp3 files).
    double durationMs() const { return m_sampleRate > 0 ? 1000.0 * m_frames / m_sampleRate : 0; }
    bool isDisposed() const { return m_disposed; }

private:
    friend class Audio;
    std::string m_path;
    bool m_stream = false;
    bool m_disposed = false;
    unsigned m_buffer = 0;  ///< OpenAL buffer of a decoded sound; 0 for streams and when silent
    int m_channels = 0;
    int m_sampleRate = 0;
    std::int64_t m_frames = 0;
    std::weak_ptr<void> m_owner;  ///< alive while the Audio that made the buffer is
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace engine::audio
