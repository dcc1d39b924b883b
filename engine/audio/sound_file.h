#pragma once
/// A decoder for one sound file (wav, ogg, mp3 and whatever else libsndfile reads), giving
/// 16-bit interleaved frames. Mono and stereo files only: that is what OpenAL plays unspatialised.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;  // as libsndfile declares it

namespace engine::audio {

class SoundFile {
public:
    /// Opens the file; on failure the decoder is closed and error() says why.
    explicit SoundFile(const std::string& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    const std::string& error() const { return m_error; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    /// Length in frames as the file reports it (may be an estimate for mp3).
    std::int64_t frames() const { return m_frames; }

    /// Reads up to maxFrames frames into out (channels() samples each); returns frames read,
    /// 0 at the end of the file.
    std::int64_t read(std::int16_t* out, std::int64_t maxFrames);
    /// Back to the first frame, for looping streams.
    bool rewind();
    /// The whole rest of the file.
    std::vector<std::int16_t> readAll();

private:
    void open();
    void close();

    std::string m_path;
    std::string m_error;
    ::SNDFILE* m_file = nullptr;
    int m_channels = 0;
    int m_sampleRate = 0;
    std::int64_t m_frames = 0;
};

}  // namespace engine::audio
