/*
 * Decodes one sound file through libsndfile into 16-bit samples, piece by piece through read or
 * all at once through readAll. The constructor opens the file; a failure leaves a null handle,
 * which read, rewind and readAll check first, so they then give 0, false or an empty vector.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

namespace engine::audio {

SoundFile::SoundFile(const std::string& path) : m_path(path) {
    open();
}

SoundFile::~SoundFile() {
    close();
}

void SoundFile::open() {
    SF_INFO info{};
    m_file = sf_open(m_path.c_str(), SFM_READ, &info);
    if (!m_file) {
        m_error = sf_strerror(nullptr);
        return;
    }
    if (info.channels < 1 || info.channels > 2) {
        m_error = "only mono and stereo sounds are supported";
        close();
        return;
    }
    // Float sources would otherwise wrap instead of clipping when converted to 16 bits.
    sf_command(m_file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    m_channels = info.channels;
    m_sampleRate = info.samplerate;
    m_frames = info.frames;
}

void SoundFile::close() {
    if (m_file) sf_close(m_file);
    m_file = nullptr;
}

std::int64_t SoundFile::read(std::int16_t* out, std::int64_t maxFrames) {
    if (!m_file || maxFrames <= 0) return 0;
    return sf_readf_short(m_file, out, maxFrames);
}

bool SoundFile::rewind() {
    if (!m_file) return false;
    // sf_seek returns the new frame offset, or -1 on failure, so 0 means the start was reached.
    if (sf_seek(m_file, 0, SEEK_SET) == 0) return true;
    // Some decoders cannot seek; opening the file again starts it over just as well.
    close();
    open();
    return isOpen();
}

std::vector<std::int16_t> SoundFile::readAll() {
    std::vector<std::int16_t> samples;
    if (!m_file) return samples;
    constexpr std::int64_t kChunkFrames = 16384;
    std::int64_t got = 0;
    do {
        std::size_t at = samples.size();
        // Grows by a full chunk, then trims to what arrived: a stereo read of 10000 frames adds
        // 32768 samples and keeps 20000. The last, empty read adds nothing.
        samples.resize(at + static_cast<std::size_t>(kChunkFrames * m_channels));
        got = read(samples.data() + at, kChunkFrames);
        samples.resize(at + static_cast<std::size_t>(got * m_channels));
    } while (got > 0);
    return samples;
}

}  // namespace engine::audio
