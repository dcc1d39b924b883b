// The level builder: the course from the stored profile, the height table and its lookup, the
// pickups and the finish gem.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/physics/physics_world.h"
#include "levels/level_text_parser.h"
#include "levels/level_text_writer.h"
#include "levels/perfil.h"
#include "race/level_builder.h"
#include "race/race_scene.h"
#include "race_test_support.h"

using namespace race;
using race::testing::RaceHarness;

namespace {

// Rebuilds by hand what the level builder should have produced and compares it with the scene.
// Courses are read from the stored profile, padded again in the test and checked against ground
// bodies, texture strips, height table, pickups and gem; the last two tests play a pickup touch by
// touch and build a course of the largest size. The helper here finds objects by the id of their
// physics body, going down into subgroups in child order, so its results come in the order they
// were inserted and can be checked by index. It returns plain pointers that are valid only while
// the scene keeps the objects.
std::vector<engine::DisplayObject*> withBody(engine::Group& g, const std::string& id) {
    std::vector<engine::DisplayObject*> found;
    for (const auto& c : g.children()) {
        if (auto* b = engine::physics::bodyOf(*c); b && b->id() == id) found.push_back(c.get());
        if (auto* sub = dynamic_cast<engine::Group*>(c.get())) {
            auto more = withBody(*sub, id);
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

}  // namespace

TEST(LevelBuilder, LengthsGroundAndTextureStripsFollowTheStoredHeights) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    levels::perfil stored = r.level.worldModule->datosperfil(1);
    // Padding changes the profile in place, so a copy is padded and the stored one kept: the race
    // length counts from the last stored point, the ground from the padded ones.
    levels::perfil padded = stored;
    levels::padRaceProfile(padded);
    const int n = static_cast<int>(padded.x.size());
    EXPECT_EQ(r.level.raceLength, stored.x.back() + 2480);
    // For this level 21161 + 2480 = 23641 is the race length and 26369 the span, which gives 824
    // whole strips of 32 px; the rest of the division is dropped.
    EXPECT_EQ(r.level.courseSpan, r.level.raceLength + 2728);
    EXPECT_EQ(r.level.finishX - 140, r.level.raceLength - 1552);
    // Each ground body spans two neighbouring points, hence one fewer than there are points.
    EXPECT_EQ(static_cast<int>(withBody(*r.level.levelGroup, "terreno").size()), n - 1);
    EXPECT_EQ(r.level.stripWidth, 6);

    // Strips: the top corners at 1.05 h - 340 of the profile height less 60, linear between points.
    std::vector<engine::Image*> strips;
    // Strips carry no body or id; being an image at y 1344 is what marks them here.
    for (const auto& c : r.level.levelGroup->children())
        if (auto* img = dynamic_cast<engine::Image*>(c.get()); img && img->y == 1344) strips.push_back(img);
    ASSERT_EQ(static_cast<int>(strips.size()), static_cast<int>(r.level.courseSpan / 32));
    // Finds the first point at or right of x and interpolates from the one before it. The search
    // starts at 1 so that a previous point exists; beyond the last point the height stays level.
    auto profileHeight = [&](double x) {
        for (int i = 1; i < n; ++i)
            if (padded.x[i] >= x)
                return padded.y[i - 1] + (x - padded.x[i - 1]) * (padded.y[i] - padded.y[i - 1]) /
                                             (padded.x[i] - padded.x[i - 1]);
        return padded.y.back();
    };
    // First, second, two inner strips and the last one, so that both ends of the course are
    // covered.
    for (int i : {1, 2, 100, 500, static_cast<int>(strips.size())}) {
        const engine::Image& s = *strips[static_cast<size_t>(i - 1)];
        const double xR = padded.x[0] + 32 * i;
        EXPECT_DOUBLE_EQ(s.x, xR - 32);
        EXPECT_NEAR(s.corners.y[3], 1.05 * (profileHeight(xR) - 60) - 340, 1e-9) << i;
        const double hL = i == 1 ? padded.y[0] - 60 : profileHeight(xR - 32) - 60;
        EXPECT_NEAR(s.corners.y[0], 1.05 * hL - 340, 1e-9) << i;
        EXPECT_EQ(s.xScale, 1.03);
    }
}

TEST(LevelBuilder, HeightTableSamplesAndGroundHeight) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    const auto& T = r.level.heightTable;
    // Entry k at x = 6k - 4, from 2 up to the course length, never beyond.
    const double lastX = 6.0 * static_cast<double>(T.size()) - 4;
    EXPECT_LE(lastX, r.level.raceLength);
    EXPECT_GT(lastX, r.level.raceLength - 6);
    EXPECT_TRUE(h.hasLine("Sombras ptos = " + std::to_string(T.size())));
    // Entries are numbered from 1, the vector from 0.
    auto t = [&T](int k) { return T[static_cast<size_t>(k - 1)]; };
    // The ground line runs through the entries two before and two after the nearest one. At x = 60
    // that is entries 8 and 12, and since x lies midway the result is their mean.
    for (int i : {3, 10, 1000, 3000})
        EXPECT_NEAR(groundHeight(r.level, 6.0 * i), (t(i - 2) + t(i + 2)) / 2, 1e-9) << i;
    // Left of x 15 the line through entries 1 and 5 (taken at 6 and 30) is extended.
    for (double x : {0.0, 15.0, -100.0})
        EXPECT_NEAR(groundHeight(r.level, x), t(1) + (x - 6) * (t(5) - t(1)) / 24, 1e-9) << x;
    // x / 6 = 3.5 rounds down to 3; a hair more rounds up to 4.
    EXPECT_NEAR(groundHeight(r.level, 21), t(1) + (21 - 6) * (t(5) - t(1)) / 24, 1e-9);
    // Entry 4 is now the nearest, so the line runs through entries 2 and 6, placed at 12 and 36;
    // hence the 12 and the divisor 24.
    EXPECT_NEAR(groundHeight(r.level, 21.06), t(2) + (21.06 - 12) * (t(6) - t(2)) / 24, 1e-9);
}

TEST(LevelBuilder, PickupCountsAndPlaces) {
    // Coins follow from the groups that fit: level 20 has groups 1 to 13, so 15 + 0 + 15 + 0 + 1 =
    // 31. Level 6 has no shield although the first place, 16632, lies well inside its length, so
    // length alone does not decide on shields.
    struct Case {
        int nivel;
        double raceLength;
        int coins, cells, shields;
    } cases[] = {{1, 23641, 15, 2, 0}, {6, 28757, 18, 2, 0}, {7, 29781, 18, 3, 1}, {20, 43100, 31, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nivel);
        RaceHarness h;
        GameScene& r = h.enter(1, c.nivel);
        // Every place checked below depends on this length, so a changed course stops the case
        // here.
        ASSERT_EQ(r.level.raceLength, c.raceLength);
        auto coins = withBody(*r.level.levelGroup, "moneda");
        auto cells = withBody(*r.level.levelGroup, "pila");
        auto shields = withBody(*r.level.shieldPickups, "escudo");
        EXPECT_EQ(static_cast<int>(coins.size()), c.coins);
        EXPECT_EQ(static_cast<int>(cells.size()), c.cells);
        EXPECT_EQ(static_cast<int>(shields.size()), c.shields);
        EXPECT_EQ(static_cast<int>(r.display.fuelCellMarks.size()), c.cells);
        // Group g of size 1..5, 0 stands at 3072 g, its coins 96 px apart.
        EXPECT_EQ(coins[0]->x, 3072 + 96);
        EXPECT_EQ(coins[1]->x, 2 * 3072 + 96);
        EXPECT_EQ(coins[2]->x, 2 * 3072 + 192);
        for (auto* coin : coins) {
            const double y = groundHeight(r.level, coin->x) - 100;
            // A coin hangs 100 px above the ground, but not lower than 450: over ground at 540 it
            // sits at 440, over ground at 560 it would be at 460 and is lifted to 380.
            EXPECT_DOUBLE_EQ(coin->y, y > 450 ? 380 : y);
        }
        for (size_t k = 0; k < cells.size(); ++k) {
            EXPECT_EQ(cells[k]->x, 9216.0 * static_cast<double>(k + 1) - 768);
            // The progress bar maps the whole race onto 440 px: the first cell, at 8448 of 23641,
            // is marked about 157 px from the bar's start.
            EXPECT_NEAR(r.display.fuelCellMarks[k]->x,
                        r.display.progressMarker.Ox + cells[k]->x * 440 / r.level.raceLength, 1e-9);
        }
        for (size_t k = 0; k < shields.size(); ++k)
            EXPECT_EQ(shields[k]->x, 18432.0 * static_cast<double>(k + 1) - 1800);
    }
}

TEST(LevelBuilder, GemNumberHueAndCrown) {
    // Seven gems repeat: level 20 gives 19 mod 7 + 1 = 6. The first round keeps its own colour;
    // later levels are turned by 12 degrees per level, 8 to 96 and 20 to 240.
    struct Case {
        int nivel;
        const char* sequence;
        const char* gemType;
        double hue;
    } cases[] = {{1, "jewel1", "blue", 0},
                 {7, "jewel7", "white", 0},
                 {8, "jewel1", "blue", 96},
                 {15, "jewel1", "blue", 180},
                 {20, "jewel6", "purple", 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nivel);
        RaceHarness h;
        GameScene& r = h.enter(3, c.nivel);
        ASSERT_TRUE(r.level.finishGem);
        EXPECT_EQ(r.level.finishGem->sequence(), c.sequence);
        EXPECT_EQ(r.level.finishGem->gemType, c.gemType);
        EXPECT_EQ(r.level.finishGem->fillEffect().angleDeg, c.hue);
        EXPECT_EQ(r.level.finishGem->xScale, 1.6);
        EXPECT_TRUE(r.level.finishGem->isPlaying());
        EXPECT_EQ(r.level.finishGem->x, r.level.raceLength - 1552);
        // Checked both ways: level 20 must have the crown and the other levels must not.
        EXPECT_EQ(r.level.crownImage != nullptr, c.nivel == 20);
        if (r.level.crownImage) {
            EXPECT_EQ(r.level.crownImage->alpha, 0.9);
        }
    }
}

TEST(LevelBuilder, PickupTakenOnceByTheCarAfter100Ms) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    r.running.run();
    Pickup* coin = nullptr;
    Pickup* cell = nullptr;
    // Takes the first pickup of each kind. The scene owns them, so the pointers hold only as long
    // as its list does.
    for (auto& p : r.level.pickups) {
        if (!coin && p->id == "moneda") coin = p.get();
        if (!cell && p->id == "pila") cell = p.get();
    }
    ASSERT_TRUE(coin && cell);
    engine::physics::CollisionEvent touch{.phase = engine::physics::CollisionPhase::Began,
                                          .self = coin->object.get(),
                                          .other = nullptr,
                                          .selfId = "moneda",
                                          .otherId = "cuerpo",
                                          .x = 0,
                                          .y = 0};
    onPickup(r, *coin, touch);
    EXPECT_FALSE(coin->tocada) << "the driver does not collect";
    touch.otherId = "coche";
    const double coins = r.running.raceCoins;
    onPickup(r, *coin, touch);
    // A second touch before the reward is paid, as when body and wheel both reach the coin; the
    // flag set by the first makes it count for nothing.
    onPickup(r, *coin, touch);
    EXPECT_TRUE(coin->tocada);
    h.step(2);
    EXPECT_EQ(r.running.raceCoins, coins) << "not yet: 100 ms";
    // Four frames are 128 ms, past the delay; the two before it were only 64 ms.
    h.step(2);
    EXPECT_EQ(r.running.raceCoins, coins + 10) << "once";
    r.running.stop();  // no fuel burnt meanwhile
    r.running.fuel = 30;
    r.display.lowFuelImage.Mostrado = true;
    onPickup(r, *cell, touch);
    h.step(4);
    EXPECT_EQ(r.running.fuel, 100);
    EXPECT_FALSE(r.display.lowFuelImage.Mostrado);
    EXPECT_EQ(r.display.fuelGaugeFill->maskX, 94);
    h.step(15);
    // The object has left its group but still exists, because the pickup keeps hold of it.
    EXPECT_EQ(cell->object->parent(), nullptr) << "removed when the needle has turned";
}

// The largest course a level file may hold (the parser's bounds: x to 1,000,000 px, peaks at
// -100,000 px, 100,000 points) builds whole: bounded work, no physics assertion.
TEST(LevelBuilder, ACourseAtTheLevelFileBoundsBuilds) {
    levels::perfil extreme;
    for (std::size_t i = 0; i < levels::kMaxLevelPoints; ++i) {
        extreme.x.push_back(
            std::floor(levels::kMaxLevelX * static_cast<double>(i) / (levels::kMaxLevelPoints - 1)));
        // Five level points give a flat start; after them the height swings at each point between
        // 600 and the highest peak allowed.
        extreme.y.push_back(i < 5 ? 500 : (i % 2 ? 600 : -levels::kMaxLevelY));
    }
    std::array<levels::perfil, levels::kLevelsPerWorld> all;
    // The module holds every level of the world, so the others get a short flat course and only
    // level 1 is extreme.
    all.fill(levels::perfil{{0, 1000}, {500, 500}});
    all[0] = extreme;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("crestline-bounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the harness reads it.
    std::ofstream(dir / levels::worldModuleFileName(1)) << levels::writeWorldModule(levels::WorldModule(all));
    {
        // The inner block ends the harness before its folder is deleted below.
        RaceHarness h(dir);
        GameScene& r = h.enter(1, 1);
        EXPECT_EQ(r.level.raceLength, levels::kMaxLevelX + 2480);
        // Padding adds its points at both ends, and n points again make n - 1 ground bodies: no
        // point was dropped on the way through the file.
        EXPECT_EQ(withBody(*r.level.levelGroup, "terreno").size(),
                  levels::kMaxLevelPoints + 2 * levels::kRacePadPoints - 1);
    }
    std::filesystem::remove_all(dir);
}
