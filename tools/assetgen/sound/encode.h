#pragma once
/// Writing synthesized samples as the game's audio files, with byte-identical output run to run.

#include <filesystem>
#include <string>

#include "tools/assetgen/sound/synth.h"

namespace assetgen::sound {

enum class AudioFormat { Wav, Ogg, Mp3 };

/// The format an asset path asks for by its extension (".wav", ".ogg", ".mp3"); throws on others.
AudioFormat formatOf(const std::string& assetPath);

/// Writes float samples (interleaved when channels is 2) at sampleRate: WAV as PCM 16, Ogg as Vorbis,
/// MP3 as MPEG layer III at a constant bit rate. Throws std::runtime_error when libsndfile fails.
void writeAudio(const std::filesystem::path& file, AudioFormat format, const Samples& samples, int channels,
                int sampleRate = kSampleRate);

/// libsndfile stamps each Ogg stream with a serial number drawn from the clock; this rewrites the
/// serial of every page to a fixed value and mends the page checksums. Exposed for the tests.
void fixOggSerial(std::string& bytes, unsigned serial);

}  // namespace assetgen::sound
