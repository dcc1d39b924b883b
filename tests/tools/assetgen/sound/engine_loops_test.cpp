// The engine loops play for a whole race with changing pitch: they must loop without a click and
// tell the cars apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/assetgen/sound/decoded_audio.h"

namespace assetgen::testing {
namespace {

TEST(EngineLoops, LoopWithoutAJumpAtTheJoin) {
    std::vector<std::string> paths;
    for (int car = 1; car <= 6; ++car)
        for (const char* ext : {".wav", ".ogg"}) paths.push_back("mp3/motor" + std::to_string(car) + ext);
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        const DecodedAudio d = decodeAudio(assetRoot() / p);
        ASSERT_TRUE(d.opened);
        ASSERT_GT(d.mono.size(), 1000u);
        EXPECT_LE(joinStep(d.mono), largestStep(d.mono));
    }
}

TEST(EngineLoops, BothFormsOfACarAreTheSameLoop) {
    for (int car = 1; car <= 6; ++car) {
        SCOPED_TRACE(car);
        const DecodedAudio wav = decodeAudio(assetRoot() / ("mp3/motor" + std::to_string(car) + ".wav"));
        const DecodedAudio ogg = decodeAudio(assetRoot() / ("mp3/motor" + std::to_string(car) + ".ogg"));
        ASSERT_TRUE(wav.opened && ogg.opened);
        EXPECT_EQ(wav.info.frames, ogg.info.frames);  // a longer or shorter Ogg would shift the loop point
    }
}

// The fundamental: the lowest whole-cycles-per-loop component that stands out in the engine range.
double fundamentalHz(const DecodedAudio& d) {
    const double loopSec = d.seconds();
    const int lo = static_cast<int>(15.0 * loopSec), hi = static_cast<int>(400.0 * loopSec);
    std::vector<double> mag(static_cast<size_t>(hi + 1), 0.0);
    double peak = 0.0;
    for (int k = lo; k <= hi; ++k)
        peak = std::max(peak, mag[static_cast<size_t>(k)] = dftMagnitude(d.mono, k));
    for (int k = lo; k <= hi; ++k)
        if (mag[static_cast<size_t>(k)] > 0.3 * peak) return k / loopSec;
    return 0.0;
}

TEST(EngineLoops, EveryCarHasItsOwnFundamental) {
    std::vector<double> f;
    for (int car = 1; car <= 6; ++car) {
        const DecodedAudio d = decodeAudio(assetRoot() / ("mp3/motor" + std::to_string(car) + ".wav"));
        ASSERT_TRUE(d.opened);
        f.push_back(fundamentalHz(d));
        EXPECT_GE(f.back(), 20.0) << "car " << car;
        EXPECT_LE(f.back(), 150.0) << "car " << car;
    }
    for (size_t a = 0; a < f.size(); ++a)
        for (size_t b = a + 1; b < f.size(); ++b)
            EXPECT_GT(std::abs(f[a] - f[b]), 0.05 * std::max(f[a], f[b]))
                << "cars " << a + 1 << " and " << b + 1;
}

}  // namespace
}  // namespace assetgen::testing
