// The loader and the registry: definitions read once per file from the asset root, bad files told
// once and turned into silent emitters, one update call that drives every live emitter, and every
// definition the game ships loading with its texture.

#include "engine/particles/particle_system.h"

#include "engine/core/console.h"
#include "engine/display/display_object.h"
#include "engine/render/assets.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One frame at 30 frames a second, about 33.3 ms, so 15 frames move the clock on by half a second.
constexpr double kFrameMs = 1000.0 / 30;

// Gives each test its own asset root in a temporary directory and a record of what the console
// says. system is built from assets, so assets has to stay declared above it: members are
// constructed in that order and destroyed in reverse.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the directory's final name over the X's, so it needs a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/crestline-particles-XXXXXX";
        dir = mkdtemp(tmpl);
        assets.setAssetRoot(dir);
        console::setCapture([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The capture holds this fixture's address, so it has to be taken off before the fixture
        // is destroyed.
        console::setCapture(nullptr);
        // With an error_code, remove_all reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read on the next line.
        std::ofstream(fs::path(dir) / name) << text;
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            nowMs += kFrameMs;
            system.update(nowMs);
        }
    }

    std::string dir;
    Assets assets;
    ParticleSystem system{assets};
    std::vector<std::string> lines;
    // The clock passed to update, in ms. It runs on across runFrames calls, and its start away
    // from zero means emitters have to work with time differences.
    double nowMs = 5000;
};

}  // namespace

TEST_F(ParticleSystemTest, ReadsADefinitionOncePerFile) {
    write("dots.json",
          R"({"maxParticles": 30, "particleLifespan": 1.5, "gravityy": -10, "textureFileName": "dot.png"})");
    const auto first = system.definition("dots.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->maxParticles, 30);
    EXPECT_EQ(first->gravityy, -10);
    // With the file gone a second read could not succeed, so getting the same pointer back shows
    // that the definition was kept.
    fs::remove(fs::path(dir) / "dots.json");
    EXPECT_EQ(system.definition("dots.json"), first) << "cached, not read again";
    auto e = system.newEmitter("dots.json");
    EXPECT_EQ(e->definition(), first.get());
    EXPECT_EQ(e->state(), ParticleEmitter::State::Playing);
}

TEST_F(ParticleSystemTest, MissingOrBadFilesTellOnceAndEmitNothing) {
    // This text breaks off after a comma and is no valid JSON; wrong.json below does parse, but
    // holds a string where a number belongs.
    write("broken.json", "{\"maxParticles\": 10, ");
    write("wrong.json", R"({"maxParticles": 10, "particleLifespan": "long"})");
    struct Case {
        const char* file;
        const char* said;
    };
    for (const Case& c : {Case{"nothere.json", "Emitter definition not found: \"nothere.json\""},
                          Case{"broken.json", "Emitter definition unreadable: \"broken.json\""},
                          Case{"wrong.json", "Emitter definition unreadable: \"wrong.json\""}}) {
        lines.clear();
        auto a = system.newEmitter(c.file);
        auto b = system.newEmitter(c.file);
        // Two emitters were asked for and one line came out: the failure is remembered per file,
        // as a good definition is.
        ASSERT_EQ(lines.size(), 1u) << c.file;
        // rfind with position 0 can match at the very start alone, which makes this a prefix test
        // that leaves the rest of the message free.
        EXPECT_EQ(lines[0].rfind(c.said, 0), 0u) << lines[0];
        runFrames(30);
        EXPECT_EQ(a->particleCount(), 0) << c.file;
        EXPECT_EQ(a->definition(), nullptr);
    }
}

TEST_F(ParticleSystemTest, OneUpdateDrivesEveryLiveEmitterAndDropsTheGone) {
    write("dots.json", R"({"maxParticles": 60, "particleLifespan": 2.0})");
    // Sets the system's last update to 5000 before any emitter exists, which gives the new ones a
    // time to count from.
    system.update(nowMs);
    auto stage = std::make_shared<Group>();
    auto inTree = system.newEmitter("dots.json");
    auto loose = system.newEmitter("dots.json");
    auto released = system.newEmitter("dots.json");
    stage->insert(inTree);
    EXPECT_EQ(inTree->particleCount(), 0) << "a new emitter counts from the last update";
    runFrames(15);
    // 60 particles living 2 s make 30 a second, so 15 frames bring 15, and none is old enough to
    // die yet. The tolerance of 1 allows for rounding at a frame's edge.
    EXPECT_NEAR(inTree->particleCount(), 15, 1);
    EXPECT_EQ(loose->particleCount(), inTree->particleCount());
    EXPECT_EQ(system.liveEmitterCount(), 3);

    // Two ways to go: released loses its last reference, while inTree leaves its group although
    // the test still holds it. loose was never in a group and has to keep running.
    released.reset();
    inTree->removeSelf();
    runFrames(1);
    EXPECT_EQ(system.liveEmitterCount(), 1);
    EXPECT_EQ(inTree->particleCount(), 0);
    EXPECT_NEAR(loose->particleCount(), 16, 1);
}

TEST_F(ParticleSystemTest, EveryShippedDefinitionLoadsWithItsTexture) {
    const char* root = std::getenv("CRESTLINE_ASSETS");
    if (!root || !*root || !fs::is_directory(root)) GTEST_SKIP() << "no generated asset root";
    // Replaces the temporary root. Names are listed from the source tree but loaded from here, so
    // a definition missing from the generated root fails the test.
    assets.setAssetRoot(root);
    const fs::path committed = fs::path(CRESTLINE_SOURCE_DIR) / "assets" / "emitters";
    std::vector<std::string> seen;
    for (const auto& entry : fs::directory_iterator(committed)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        seen.push_back(name);
        // Emptied for each file, so that a line found below belongs to this name.
        lines.clear();
        const auto def = system.definition(name);
        ASSERT_TRUE(def) << name;
        EXPECT_GT(def->emissionRate(), 0) << name;
        EXPECT_FALSE(def->textureFileName.empty()) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::path(root) / def->textureFileName))
            << name << ": " << def->textureFileName;
        EXPECT_TRUE(assets.picture(def->textureFileName)) << name;
        auto e = system.newEmitter(name);
        runFrames(15);
        EXPECT_GT(e->particleCount(), 0) << name;
        EXPECT_TRUE(lines.empty()) << name << ": " << (lines.empty() ? "" : lines[0]);
    }
    // The names the game builds emitters by.
    for (const char* name :
         {"barro1_t.json",   "barro1_d.json", "barro2_t.json",  "barro2_d.json",  "barro3_t.json",
          "barro3_d.json",   "barro4_t.json", "barro4_d.json",  "confeti.json",   "erupcion.json",
          "fuego.json",      "geiser.json",   "humo.json",      "lava.json",      "lluvia.json",
          "lluviamini.json", "nieve.json",    "nievemini.json", "nobattery.json", "smoke.json"}) {
        // The loop above sees just the files that exist; a name that has gone missing from the
        // directory is caught here.
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
    }
}
