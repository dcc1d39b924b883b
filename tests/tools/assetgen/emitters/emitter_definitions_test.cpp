// The particle emitters the game builds by name: each definition parses, carries the keys a loader
// reads with sane values, and names a soft texture that ships beside it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "tests/tools/assetgen/generated_art.h"
#include "tests/tools/assetgen/sound/decoded_audio.h"

namespace assetgen::testing {
namespace {

namespace fs = std::filesystem;

// Base names only: the tests add ".json" and look in the asset root, and the first test also
// compares with the copy under assets/emitters.
const char* const kEmitters[] = {
    "barro1_d", "barro1_t",   "barro2_d", "barro2_t",  "barro3_d",  "barro3_t", "barro4_d",
    "barro4_t", "confeti",    "erupcion", "fuego",     "geiser",    "humo",     "lava",
    "lluvia",   "lluviamini", "nieve",    "nievemini", "nobattery", "smoke",
};

// Every definition must hold all of these as JSON numbers. Ranges are checked for just a few of
// them, in the test below.
const char* const kNumberKeys[] = {
    "maxParticles",
    "particleLifespan",
    "particleLifespanVariance",
    "angle",
    "angleVariance",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "tangentialAcceleration",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "rotationStart",
    "rotationEnd",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "startColorVarianceRed",
    "startColorVarianceGreen",
    "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "finishColorVarianceRed",
    "finishColorVarianceGreen",
    "finishColorVarianceBlue",
    "finishColorVarianceAlpha",
    "blendFuncSource",
    "blendFuncDestination",
    "emitterType",
    "maxRadius",
    "minRadius",
    "rotatePerSecond",
    "duration",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
};

// The ASSERT lines end the whole test at the first emitter that cannot be read, since the later
// lines index into its definition. The EXPECT lines let the remaining keys and emitters still be
// reported.
TEST(EmitterDefinitions, ParseWithEveryKeyAndSaneValues) {
    const std::set<int> blendFactors = {0, 1, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305, 0x0306, 0x0307};
    for (const char* name : kEmitters) {
        SCOPED_TRACE(name);
        const std::string text = fileBytes(assetRoot() / (std::string(name) + ".json"));
        ASSERT_FALSE(text.empty());
        // The final false turns exceptions off, so malformed text gives a discarded value that the
        // next line can report.
        const nlohmann::json def = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(def.is_discarded());
        for (const char* key : kNumberKeys) EXPECT_TRUE(def.contains(key) && def[key].is_number()) << key;
        ASSERT_TRUE(def.contains("textureFileName") && def["textureFileName"].is_string());
        // The fallbacks passed to value() are chosen to fail their check, so a missing key cannot
        // pass: here 0 is not above 0.
        EXPECT_GT(def.value("maxParticles", 0), 0);
        EXPECT_GT(def.value("particleLifespan", 0.0), 0.0);
        // Exactly -1 or a positive number is accepted; 0 is refused, and so is a missing key,
        // which reads as 0.
        const double duration = def.value("duration", 0.0);
        EXPECT_TRUE(duration == -1.0 || duration > 0.0);
        const int type = def.value("emitterType", -1);
        EXPECT_TRUE(type == 0 || type == 1);
        // The fallback -1 is not in the set, so an absent factor fails too.
        EXPECT_TRUE(blendFactors.count(def.value("blendFuncSource", -1)));
        EXPECT_TRUE(blendFactors.count(def.value("blendFuncDestination", -1)));
        for (const char* key : {"startColorAlpha", "finishColorAlpha", "startColorRed", "finishColorRed"}) {
            // The two fallbacks lie on opposite sides of 0..1: a missing key reads as -1 here and
            // as 2 on the next line, failing both.
            EXPECT_GE(def.value(key, -1.0), 0.0) << key;
            EXPECT_LE(def.value(key, 2.0), 1.0) << key;
        }
        // What ships is the committed definition, unchanged.
        EXPECT_EQ(text, fileBytes(fs::path(CRESTLINE_SOURCE_DIR) / "assets/emitters" /
                                  (std::string(name) + ".json")));
    }
}

TEST(EmitterDefinitions, NameASoftTextureThatShips) {
    // Emitters may share a texture; the set makes each one load once.
    std::set<std::string> textures;
    for (const char* name : kEmitters) {
        const nlohmann::json def =
            nlohmann::json::parse(fileBytes(assetRoot() / (std::string(name) + ".json")), nullptr, false);
        if (!def.is_discarded()) textures.insert(def.value("textureFileName", std::string()));
    }
    ASSERT_FALSE(textures.empty());
    for (const std::string& t : textures) {
        SCOPED_TRACE(t);
        // On failure cairo returns a surface in an error state, not null, so the status has to be
        // checked before its size or pixels are used.
        cairo_surface_t* s = cairo_image_surface_create_from_png((assetRoot() / t).c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        EXPECT_GE(w, 4);
        EXPECT_LE(w, 128);
        EXPECT_LE(h, 128);
        // Soft: the corners are clear and the middle is not.
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // Rows are stride bytes apart and pixels 4 bytes wide, with alpha last. With a stride of
        // 64, pixel (2, 1) has its alpha at byte 64 + 8 + 3 = 75.
        auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };  // ARGB32, little-endian
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(w - 1, h - 1), 0);
        EXPECT_GT(alpha(w / 2, h / 2), 100);
        // The alpha lambda reads memory owned by the surface, so this must follow the last read.
        cairo_surface_destroy(s);
    }
}

TEST(Fonts, ShipAsOpenTypeWithTheirLicence) {
    for (const char* font : {"Coluna.otf", "SystemFont.otf"}) {
        SCOPED_TRACE(font);
        const std::string bytes = fileBytes(assetRoot() / font);
        ASSERT_GT(bytes.size(), 1000u);
        // "OTTO" is the tag that opens an OpenType font with CFF outlines; a TrueType-outline font
        // starts differently and would fail.
        EXPECT_EQ(bytes.substr(0, 4), "OTTO");
    }
    // An unreadable file comes back as an empty string, so this catches a missing licence as well.
    EXPECT_NE(fileBytes(assetRoot() / "Coluna-LICENSE.txt").find("License"), std::string::npos);
}

}  // namespace
}  // namespace assetgen::testing
