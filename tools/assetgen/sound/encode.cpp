/*
 * Picks an audio format from a path's extension and writes float samples through libsndfile in
 * that format. Every file goes through the same open, configure, write in chunks and close
 * sequence. Ogg then takes a second pass: the closed file is read back whole, each page gets a
 * fixed serial and a fresh checksum, and the file is rewritten. Failures at any of these stages
 * surface as std::runtime_error.
 */
#include "tools/assetgen/sound/encode.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen::sound {

// The match is case-sensitive, so "a.wav" is accepted and "a.WAV" throws. The size test comes
// first because a path shorter than the extension would make the subtraction wrap around.
AudioFormat formatOf(const std::string& assetPath) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return assetPath.size() >= e.size() &&
               assetPath.compare(assetPath.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".wav")) return AudioFormat::Wav;
    if (endsWith(".ogg")) return AudioFormat::Ogg;
    if (endsWith(".mp3")) return AudioFormat::Mp3;
    throw std::runtime_error("no audio format for " + assetPath);
}

namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, zero start.
const std::array<std::uint32_t, 256>& oggCrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        // Entry i is the remainder left by shifting byte i through the polynomial. For i = 1,
        // seven shifts bring the bit to the top and the eighth drops it, leaving 0x04c11db7.
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// Low byte first: 0x4372 is stored as 72 43 00 00. The caller must ensure that at + 4 lies within
// b.
void putLe32(std::string& b, size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xff);
}

int sndfileFormat(AudioFormat f) {
    switch (f) {
        case AudioFormat::Wav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case AudioFormat::Ogg:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case AudioFormat::Mp3:
            return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

}  // namespace

void fixOggSerial(std::string& bytes, unsigned serial) {
    const auto& crc = oggCrcTable();
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (bytes.compare(at, 4, "OggS") != 0) throw std::runtime_error("broken Ogg page");
        const unsigned segments = static_cast<unsigned char>(bytes[at + 26]);
        // A page is 27 header bytes, a table of segment sizes, then the segments. Two segments of
        // 255 and 10 bytes give 27 + 2 + 265 = 294. The table's own bounds are checked before it
        // is read.
        size_t length = 27 + segments;
        if (at + length > bytes.size()) throw std::runtime_error("short Ogg page");
        for (unsigned s = 0; s < segments; ++s) length += static_cast<unsigned char>(bytes[at + 27 + s]);
        if (at + length > bytes.size()) throw std::runtime_error("short Ogg page");
        putLe32(bytes, at + 14, serial);
        // The checksum covers the whole page with its own field taken as zero, so the old value
        // must be cleared after the serial is set and before summing.
        putLe32(bytes, at + 22, 0);
        std::uint32_t c = 0;
        for (size_t i = at; i < at + length; ++i)
            c = (c << 8) ^ crc[((c >> 24) ^ static_cast<unsigned char>(bytes[i])) & 0xff];
        putLe32(bytes, at + 22, c);
        at += length;
    }
}

void writeAudio(const std::filesystem::path& file, AudioFormat format, const Samples& samples, int channels,
                int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = sndfileFormat(format);
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
    // Without clipping, samples beyond full scale can wrap around in the conversion to integers
    // and crackle.
    int clip = SF_TRUE;
    sf_command(sf, SFC_SET_CLIPPING, &clip, sizeof clip);
    // Fixed encoder settings: the defaults could change between library builds.
    if (format == AudioFormat::Mp3) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        sf_command(sf, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    }
    if (format != AudioFormat::Wav) {
        double level = 0.5;
        sf_command(sf, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    // The Vorbis encoder takes stack in proportion to what one call hands it: a minute of music
    // in one piece overflows a thread's stack.
    constexpr sf_count_t kChunkFrames = 1 << 16;
    sf_count_t written = 0;
    // 150000 frames go out as 65536, 65536 and 18928. Offsets are in frames, hence the
    // multiplication by channels.
    for (sf_count_t at = 0; at < frames; at += kChunkFrames)
        written += sf_writef_float(sf, samples.data() + at * channels, std::min(kChunkFrames, frames - at));
    // Closing flushes what the encoder still holds, so it must precede both the success check and
    // the read-back below.
    const int closeError = sf_close(sf);
    if (written != frames || closeError != 0)
        throw std::runtime_error("libsndfile could not write " + file.string());

    if (format == AudioFormat::Ogg) {
        std::string bytes;
        {
            // The inner scope closes the reader before the same file is truncated for writing.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        fixOggSerial(bytes, 0x4372u);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot rewrite " + file.string());
    }
}

}  // namespace assetgen::sound
