// The level files checked at start-up: a world whose file cannot be read is named to the player,
// its races do not start, and the rest of the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/widgets/button.h"
#include "tests/screens/screens_harness.h"

namespace fs = std::filesystem;

namespace {

// The stored levels, with world 2's file cut short in its level 3.
struct BrokenWorldHarness : screens::testing::ScreensHarness {
    // Runs as an argument of the base constructor, so it is static and the folder is complete
    // before the harness starts. The process id in the name keeps runs that overlap apart.
    static fs::path brokenLevels() {
        const fs::path dir = fs::temp_directory_path() / ("crestline-levels-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int w = 1; w <= 4; ++w)
            fs::copy_file(
                fs::path(CRESTLINE_SOURCE_DIR) / "levels" / ("perfiles" + std::to_string(w) + ".lua"),
                dir / ("perfiles" + std::to_string(w) + ".lua"));
        // The text is read whole and the stream closed first, because opening the same path for
        // output empties the file.
        std::ifstream in(dir / "perfiles2.lua");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Everything before level 3 is kept, then an opened "if" with no body is added. The reader
        // therefore meets the end of the file where it wants "perfil", which is the message the
        // test looks for.
        std::ofstream(dir / "perfiles2.lua")
            << text.substr(0, text.find("if nivel == 3")) << "if nivel == 3 then\n";
        return dir;
    }
    BrokenWorldHarness() : ScreensHarness({}, brokenLevels()) {}
    ~BrokenWorldHarness() override {
        // No member holds the path, so it is built again from the same process id.
        fs::remove_all(fs::temp_directory_path() / ("crestline-levels-" + std::to_string(::getpid())));
    }

    /// The alert's message, closed; empty when none is open.
    std::string takeAlert() {
        auto& alerts = platform().alerts();
        if (!alerts.isOpen()) return {};
        // The text is copied before the button press closes the alert.
        const std::string text = alerts.current().title + ": " + alerts.current().message;
        alerts.pressButton(1);
        step();
        return text;
    }
    void tapLevel(int i) {
        double x = 0, y = 0;
        // The result of find is dereferenced, so the button of level i has to be on the current
        // scene.
        centreOf(*find("level" + std::to_string(i)), x, y);
        tap(x, y);
    }
};

}  // namespace

// Tries both ways into a race, the level buttons and the garage's start button, after checking the
// alert and the console line given at start-up.
TEST(LevelFiles, ABrokenWorldIsNamedAtStartUpAndItsRacesDoNotStartWhileTheOthersDo) {
    BrokenWorldHarness h;
    startup::startUp(h.game);
    h.step(10);
    h.shoot("alert_levels.png");
    const std::string alert = h.takeAlert();
    // rfind with position 0 tests only the start of the text, so the line number after the file
    // name is left open.
    EXPECT_EQ(alert.rfind("Levels cannot be read: World 2: perfiles2.lua:", 0), 0u) << alert;
    EXPECT_NE(alert.find("expected \"perfil\", found end of file"), std::string::npos) << alert;
    EXPECT_EQ(alert.find("World 1"), std::string::npos) << alert;
    EXPECT_TRUE(h.hasLine("levels: world 2 cannot be played: " + h.game.levels.problem(2)));

    struct Case {
        int world;
        bool races;
    } cases[] = {{2, false}, {1, true}};
    // World 2 comes first, so the race in world 1 also shows that a refused start does not block
    // the next one.
    for (const Case& c : cases) {
        h.game.g.mundo = c.world;
        h.game.g.nivel = 1;
        h.enter("levelselect");
        h.step(35);
        h.tapLevel(1);
        h.step(45);
        EXPECT_EQ(h.current(), c.races ? "game" : "levelselect") << c.world;
        if (!c.races) h.shoot("alert_levels_world_2.png");
        // An alert is expected exactly when no race starts: world 2 must give a text, world 1
        // none. Taking it also closes it, so the next case begins without one.
        EXPECT_EQ(h.takeAlert().empty(), c.races) << c.world;
    }

    h.game.g.mundo = 2;
    h.enter("garage");
    ASSERT_TRUE(h.tapOn("start"));
    h.step(30);
    EXPECT_EQ(h.current(), "garage");
    EXPECT_EQ(h.takeAlert().rfind("Levels cannot be read: World 2: perfiles2.lua:", 0), 0u);
}

TEST(LevelFiles, AnEmptyLevelFolderNamesEveryWorldOnTheConsoleAndTheAlertSaysWhereToLook) {
    const fs::path empty = fs::temp_directory_path() / ("crestline-no-levels-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    {
        // The inner block ends the harness before its level folder is removed.
        screens::testing::ScreensHarness h({}, empty);
        startup::startUp(h.game);
        h.step(2);
        ASSERT_TRUE(h.platform().alerts().isOpen());
        // With several worlds unreadable the alert lists their numbers and points to the console,
        // instead of quoting a file and line as it does for a single world.
        EXPECT_EQ(h.platform().alerts().current().message,
                  "Worlds 1, 2, 3, 4 cannot be played; the console names each file and line. Their races do "
                  "not start.");
        for (int w = 1; w <= 4; ++w)
            EXPECT_TRUE(h.hasLine("levels: world " + std::to_string(w) + " cannot be played: no level file " +
                                  (empty / ("perfiles" + std::to_string(w) + ".lua")).string()))
                << w;
    }
    fs::remove_all(empty);
}
