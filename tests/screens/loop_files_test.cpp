// Which form of a looped sound the screens ask for: the asset root here lacks every engine loop
// and level-path loop, so the audio's failure line names the file that was asked for.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "tests/screens/screens_harness.h"

namespace fs = std::filesystem;
using screens::testing::ScreensHarness;

namespace {

// Builds a private asset root of links to the real one, leaves the loops out, and points
// CRESTLINE_ASSETS at it for the length of a test. The variable must be set beforehand, and each
// harness has to be created after SetUp to see the changed root.
class LoopFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path real = std::getenv("CRESTLINE_ASSETS");
        m_root = fs::temp_directory_path() / ("crestline-loops-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const auto& e : fs::recursive_directory_iterator(real)) {
            const fs::path rel = fs::relative(e.path(), real);
            const std::string name = rel.generic_string();
            // Folders are made for real and only files are linked, because a linked folder would
            // bring its loops along. The iterator gives a folder before its contents, so the
            // parent of each link exists.
            if (e.is_directory()) {
                fs::create_directories(m_root / rel);
            } else if (name.rfind("mp3/motor", 0) != 0 && name.rfind("musica/loop", 0) != 0) {
                fs::create_symlink(e.path(), m_root / rel);
            }
        }
        m_saved = real.string();
        setenv("CRESTLINE_ASSETS", m_root.c_str(), 1);
    }
    void TearDown() override {
        setenv("CRESTLINE_ASSETS", m_saved.c_str(), 1);
        fs::remove_all(m_root);
    }
    // Sounds and streams fail with different lines, so either counts. Only the start is compared,
    // which lets a reason follow the path.
    bool asked(ScreensHarness& h, const std::string& file) const {
        const std::string path = (m_root / file).string();
        for (const auto& l : h.lines())
            if (l.rfind("audio: cannot load " + path, 0) == 0 ||
                l.rfind("audio: cannot open stream " + path, 0) == 0)
                return true;
        return false;
    }
    fs::path m_root;
    std::string m_saved;
};

}  // namespace

TEST_F(LoopFiles, TheIntroAndTheLevelPathPickTheFormByIsAndroid) {
    struct Case {
        bool isAndroid, musiOn;
        const char *motor, *music, *notAsked;
    } cases[] = {
        {true, true, "mp3/motor4.ogg", "musica/loop3.ogg", "musica/loop3.wav"},
        {false, true, "mp3/motor4.wav", "musica/loop3.wav", "musica/loop3.ogg"},
        {true, false, "mp3/motor4.ogg", nullptr, "musica/loop3.ogg"},
    };
    for (const auto& c : cases) {
        ScreensHarness h;
        startup::startUp(h.game);
        // The switches are set after start-up and before the first frames, in which the intro asks
        // for its engine loop.
        h.game.g.isAndroid = c.isAndroid;
        h.game.g.musiOn = c.musiOn;
        h.step(2);
        EXPECT_TRUE(asked(h, c.motor)) << c.motor;
        h.game.g.mundo = 3;
        h.game.g.nivel = 1;
        h.enter("levelselect");
        h.step(2);
        if (c.music) {
            EXPECT_TRUE(asked(h, c.music)) << c.music;
        }
        // With music off this is the form Android would have asked for, so its absence shows that
        // no request was made.
        EXPECT_FALSE(asked(h, c.notAsked)) << c.notAsked;
    }
}
