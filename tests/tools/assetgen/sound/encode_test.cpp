// Writing audio: each format decodes to exactly the frames written (a padded MP3 or Ogg would put a
// gap in every loop) and the bytes do not change from one write to the next.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/tools/assetgen/generated_art.h"
#include "tests/tools/assetgen/sound/decoded_audio.h"
#include "tools/assetgen/sound/encode.h"

namespace assetgen::testing {
namespace {

namespace fs = std::filesystem;

class EncodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("crestline_encode_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(EncodeTest, EveryFormatRoundTripsTheFrameCountAndRepeatsItsBytes) {
    struct Case {
        const char* name;
        int channels;
    };
    const Case cases[] = {{"a.wav", 1}, {"a.ogg", 1}, {"a.mp3", 1}, {"s.wav", 2}, {"s.ogg", 2}, {"s.mp3", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int frames = 33333;  // deliberately not a multiple of any codec's block
        sound::Samples s(static_cast<size_t>(frames) * c.channels);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
        const sound::AudioFormat format = sound::formatOf(c.name);
        sound::writeAudio(m_dir / "first", format, s, c.channels);
        sound::writeAudio(m_dir / "second", format, s, c.channels);
        EXPECT_EQ(fileBytes(m_dir / "first"), fileBytes(m_dir / "second"));
        const DecodedAudio d = decodeAudio(m_dir / "first");
        ASSERT_TRUE(d.opened);
        EXPECT_EQ(d.info.frames, frames);
        EXPECT_EQ(d.info.channels, c.channels);
    }
}

TEST(Encode, UnknownExtensionIsRefused) {
    EXPECT_THROW(sound::formatOf("mp3/coin.flac"), std::runtime_error);
}

}  // namespace
}  // namespace assetgen::testing
