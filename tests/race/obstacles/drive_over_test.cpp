// The car driven over a bridge and onto a seesaw of a small level of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "levels/level_text_writer.h"
#include "levels/world_module.h"
#include "race/car.h"
#include "race/race_scene.h"
#include "tests/app/game_harness.h"
#include "tests/autopilot/autopilot.h"

using namespace race;

namespace {

// Level 1 of world 1: flat ground (at a height that codes no obstacle), a bridge over a pit from 1000 to
// 1300, a seesaw at 2060.
levels::perfil fixtureLevel() {
    // The first row holds the x of the points, the second their heights. The two 700s make the
    // bridge, whose anchors are the points on either side, and the three 600s make the seesaw at
    // their middle point.
    return {{0, 500, 1000, 1040, 1260, 1300, 1800, 1900, 1960, 2060, 2160, 2220, 2700, 3500, 4500},
            {460, 460, 460, 700, 700, 460, 460, 460, 600, 600, 600, 460, 460, 460, 460}};
}

std::filesystem::path writeFixtureLevels() {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("crestline-obstacles-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::array<levels::perfil, levels::kLevelsPerWorld> levelsOfWorld;
    levelsOfWorld.fill(fixtureLevel());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game reads it.
    std::ofstream(dir / levels::worldModuleFileName(1))
        << levels::writeWorldModule(levels::WorldModule(levelsOfWorld));
    return dir;
}

struct FixtureLevelHarness : app::testing::GameHarness {
    FixtureLevelHarness() : GameHarness({.levelsFolder = writeFixtureLevels()}) {}
    // Runs before the base destructor, while game still exists to name the folder.
    ~FixtureLevelHarness() override { std::filesystem::remove_all(game.levels.directory()); }

    // The result is dereferenced unchecked, so call it only once the scene "game" is loaded.
    GameScene& race() { return *dynamic_cast<GameScene*>(engine().scenes().loadedScene("game")); }
};

}  // namespace

TEST(DriveOverObstacles, TheCarCrossesTheBridgeAndTheSeesawTipsWithinItsLimit) {
    FixtureLevelHarness h;
    h.game.g.mundo = 1;
    h.game.g.nivel = 1;
    h.engine().scenes().gotoScene("game");
    h.step(2);
    GameScene& r = h.race();
    ASSERT_TRUE(h.hasLine("Puente x1 = \t1000\tx2 = \t1300\ty1 = \t460\ty2 = \t460"));
    ASSERT_TRUE(h.hasLine("balancin \t2060"));
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});
    h.step(75);  // the countdown
    ASSERT_TRUE(r.running.racing());
    // The autopilot drives through the pedals as a player would.
    race::testing::Autopilot pilot(h.platform().input());
    // y grows downwards, so the lowest point of the car is its largest y.
    double lowest = 0, tipped = 0;
    auto* plank = h.find("seesawPlank");
    ASSERT_NE(plank, nullptr);
    auto drive = [&](double untilX, int frames) {
        return h.runUntil(
            [&] {
                pilot.drive(r);
                lowest = std::max(lowest, r.rig.car->body->y);
                tipped = std::max(tipped, std::abs(plank->rotation));
                // A race that ends also stops the drive, and drive then returns true too. That is
                // why the race is checked again after the first leg.
                return r.rig.car->body->x > untilX || !r.running.racing();
            },
            frames);
    };
    ASSERT_TRUE(drive(1700, 30 * 25)) << "the car stopped at x " << r.rig.car->body->x;
    EXPECT_TRUE(r.running.racing()) << "the bridge holds the car";
    // The road is at 460 and the pit's floor at 700.
    EXPECT_LT(lowest, 570) << "it never fell into the pit";
    // The result is left unused: this leg is judged by the plank's tilt, not by how far the car
    // gets.
    drive(2600, 30 * 15);
    EXPECT_GT(tipped, 10) << "the car tips the seesaw";
    EXPECT_LT(tipped, 25.5) << "no farther than its limit";
}
