// The "@2x" variants: the same art drawn at twice the size, the same bytes on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/assets.h"
#include "generated_art.h"
#include "tools/assetgen/registry.h"

namespace assetgen::testing {
namespace {

namespace fs = std::filesystem;

const Jobs& allJobs() {
    static const Jobs jobs = [] {
        Jobs j;
        const Inputs in{fs::path(CRESTLINE_SOURCE_DIR) / "assets"};
        addWorldArt(j, in);
        addScreenArt(j, in);
        addEmittersAndFont(j, in);
        addScaledVariants(j);
        return j;
    }();
    return jobs;
}

const Job* jobFor(const std::string& path) {
    for (const Job& j : allJobs())
        if (j.path == path) return &j;
    return nullptr;
}

// Mean difference per channel (0..255, premultiplied) between the 1x picture and the variant
// averaged down over 2 x 2 pixels: small when both show the same art in the same place.
double meanDifferenceFromHalved(const Picture& one, const Picture& two) {
    double sum = 0;
    for (int y = 0; y < one.h; ++y)
        for (int x = 0; x < one.w; ++x) {
            const std::uint8_t* p = one.at(x, y);
            for (int c = 0; c < 4; ++c) {
                double halved = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const std::uint8_t* q = two.at(2 * x + dx, 2 * y + dy);
                        halved += c == 3 ? q[3] : q[c] * q[3] / 255.0;
                    }
                sum += std::fabs(halved / 4 - (c == 3 ? p[3] : p[c] * p[3] / 255.0));
            }
        }
    return sum / (4.0 * one.w * one.h);
}

// One picture of each way the art is made: a sheet of noise pixels, blurred shadows of both
// kinds, lettering, a collision shape of pixel blocks, a JPEG, a sheet of frames, a particle texture.
TEST(ScaledVariants, DrawTheSameArtAtTwiceTheSizeWithTheSameBytesEveryRun) {
    const char* cases[] = {"mundo2/textura.png", "images/shadow.png", "mundo1/esfigie.png",
                           "images/3.png",       "coches/car3_s.png", "mundo4/cielo.jpg",
                           "coches/cabeza.png",  "images/gasoil.png", "images/mainmenu.png"};
    Jobs picked;
    for (const char* path : cases) {
        const Job* one = jobFor(path);
        const Job* two = jobFor(engine::scaledVariantName(path, 2));
        ASSERT_TRUE(one && two) << path;
        picked.push_back(*one);
        picked.push_back(*two);
    }
    const TempDir first("crestline_variants_first"), second("crestline_variants_second");
    ASSERT_TRUE(runJobs(picked, first.path).empty());
    ASSERT_TRUE(runJobs(picked, second.path).empty());
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        const std::string variant = engine::scaledVariantName(path, 2);
        const Picture one = readPicture(first.path / path), two = readPicture(first.path / variant);
        ASSERT_GT(one.w, 0);
        ASSERT_EQ(two.w, 2 * one.w);
        ASSERT_EQ(two.h, 2 * one.h);
        EXPECT_LT(meanDifferenceFromHalved(one, two), 3.0);
        EXPECT_TRUE(fileBytes(first.path / variant) == fileBytes(second.path / variant))
            << "differs between runs";
    }
}

TEST(ScaledVariants, NamesSitBesideTheirFiles) {
    struct Case {
        const char* file;
        const char* variant;
    };
    for (const Case& c :
         {Case{"mundo1/01.png", "mundo1/01@2x.png"}, Case{"images/mapamundi.jpg", "images/mapamundi@2x.jpg"},
          Case{"a.b/file", "a.b/file@2x"}}) {
        EXPECT_EQ(engine::scaledVariantName(c.file, 2), c.variant);
        EXPECT_EQ(engine::scaledVariantName(c.file, 1), c.file);
        EXPECT_TRUE(engine::isScaledVariantName(c.variant)) << c.variant;
        EXPECT_FALSE(engine::isScaledVariantName(c.file)) << c.file;
    }
}

}  // namespace
}  // namespace assetgen::testing
