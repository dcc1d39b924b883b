// The level editor: its buttons, the handles and the tool modes, the previews of what the race
// places, and SAVE writing the world's level text.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "engine/widgets/button.h"
#include "levels/level_text_parser.h"
#include "levels/level_text_writer.h"
#include "tests/screens/screens_harness.h"
#include "tools/perfiles_editor.h"

using screens::testing::ScreensHarness;
using tools::PerfilesEditor;

namespace {

// Drives the editor by touches and button taps, as a player would, and reads back its state, its
// printed lines and its saved file. The ASSERT checks in these helpers leave only the helper, so a
// test runs on after a failed press or drag.
struct EditorHarness : ScreensHarness {
    using ScreensHarness::ScreensHarness;

    /// The editor on level `nivel` of world `mundo`, its change over.
    PerfilesEditor& open(int mundo, int nivel) {
        startAt("perfiles_editor", mundo, nivel);
        return editor();
    }
    PerfilesEditor& editor() {
        // The cast result is dereferenced unchecked, so the editor scene has to be loaded before
        // this is called, which open() sees to.
        return *dynamic_cast<PerfilesEditor*>(scenes().loadedScene("perfiles_editor"));
    }
    levels::perfil& perfil() { return editor().perfil(); }
    void press(const std::string& label) {
        ASSERT_TRUE(tapOn(label)) << label;
        // The tap is only queued into the scene's run by this step; tests read the result of a
        // button straight after press().
        step();
    }
    /// A touch from the centre of handle i, moved by (dx, dy), then lifted.
    void drag(int i, double dx, double dy) {
        double x = 0, y = 0;
        auto* handle = find("handle" + std::to_string(i));
        ASSERT_NE(handle, nullptr) << i;
        centreOf(*handle, x, y);
        touch(engine::TouchPhase::Began, x, y);
        step();
        // Half the way first, then the whole, with a frame after each, so the editor sees a
        // movement in progress. With dx and dy at 0 the same sequence serves as a tap.
        touch(engine::TouchPhase::Moved, x + dx / 2, y + dy / 2);
        step();
        touch(engine::TouchPhase::Moved, x + dx, y + dy);
        step();
        touch(engine::TouchPhase::Ended, x + dx, y + dy);
        step();
    }
    /// A tool button, then a tap on handle i.
    void use(const std::string& label, int i) {
        press(label);
        drag(i, 0, 0);
    }
    /// Preview groups of one code in the drawing.
    std::vector<engine::Group*> previews(int code) {
        std::vector<engine::Group*> found;
        // Looks at the drawing's direct children only and matches the whole name, so pickup
        // previews such as previewMoneda never count under a code.
        for (const auto& c : editor().drawing().children())
            if (c->name == "preview" + std::to_string(code))
                found.push_back(dynamic_cast<engine::Group*>(c.get()));
        return found;
    }
    std::string saved(int mundo) {
        // A file that was never written gives an empty string, not an error, so a test that
        // expects content has to compare or search the text.
        std::ifstream in(dataFolder() / "Documents" / ("perfiles" + std::to_string(mundo) + ".lua"),
                         std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

/// n points 30 px apart on level ground at y 500: all of them on screen, clear of the buttons
/// up to point 21.
levels::perfil flat(int n) {
    // Point i, counted from 1, stands at x 30 * (i - 1): point 10 at 270, point 12 at 330. The
    // expected positions in the tests below come from this.
    levels::perfil p;
    for (int i = 0; i < n; ++i) {
        p.x.push_back(30.0 * i);
        p.y.push_back(500);
    }
    return p;
}

/// The editor on world 1 with a working profile of its own, redrawn.
PerfilesEditor& openWith(EditorHarness& h, const levels::perfil& p, int nivel = 5) {
    PerfilesEditor& e = h.open(1, nivel);
    // The profile has to be replaced before the redraw, because the handles and previews are built
    // from it; without the redraw they would still show the stored level.
    e.perfil() = p;
    e.dibujaTerreno();
    return e;
}

// Cuts a saved world into its level records, each from one "if nivel" to the next. Entry 0 is
// level 1; text ahead of the first record is dropped, and the last entry also takes whatever
// follows it up to the end of the text. Text without a record gives an empty list.
std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = text.find("if nivel"); at != std::string::npos;) {
        // Searching from at + 1 steps past the record's own start, which would otherwise be found
        // again without end.
        const std::size_t next = text.find("if nivel", at + 1);
        out.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return out;
}

}  // namespace

TEST(PerfilesEditor, ButtonsStandInTwoColumnsWithTheirLabels) {
    EditorHarness h;
    h.open(1, 5);
    EXPECT_TRUE(h.hasLine("hello intro"));
    EXPECT_TRUE(h.hasLine("intro"));
    const char* labels[] = {"SAVE 1_5",          "DELETE ",           "MOVE",           "PUENTE -> 700",
                            "BALANC -> 600",     "BASEH -> 610",      "PUSH -> 630",    "TRONCO -> (350)",
                            "ERUPCION -> (590)", "CASTILLO -> (440)", "RANDOM",         "PINCHOS-> (550)",
                            "BOLARDO-> (400)",   "LEVADIZO-> (620)",  "SIERRA-> (500)", "PISCINA-> (560)",
                            "TORPEDO-> (450)",   "ROCAS-> (540)",     "FILTRA",         "EXIT"};
    // The first ten labels form the left column and the rest the right one, split at x 568.
    // SIERRA, k = 14, therefore stands right of it at y 32 + 64 * 4 = 288.
    for (int k = 0; k < 20; ++k) {
        auto* b = dynamic_cast<engine::Button*>(h.find(labels[k]));
        ASSERT_NE(b, nullptr) << labels[k];
        EXPECT_EQ(b->label()->text(), labels[k]);
        EXPECT_EQ(b->x < 568, k < 10) << labels[k];
        EXPECT_DOUBLE_EQ(b->y, 32 + 64 * (k % 10)) << labels[k];
    }
    h.shoot("perfiles_editor_w1l5.png");
}

TEST(PerfilesEditor, AHandleCapturesItsTouchAndMovingPlacesThePointByTheDrag) {
    EditorHarness h;
    PerfilesEditor& e = openWith(h, flat(30));
    auto* handle = dynamic_cast<engine::Shape*>(h.find("handle10"));
    double x = 0, y = 0;
    h.centreOf(*handle, x, y);
    h.touch(engine::TouchPhase::Began, x, y);
    h.step();
    // The touch moves by 40 here but ends at 40.5, so the expected 310.5 = 270 + 40.5 proves that
    // the point takes the position of the release and not of the last move.
    h.touch(engine::TouchPhase::Moved, x + 40, y - 25);
    h.step();
    EXPECT_EQ(e.elejido(), 10);
    EXPECT_DOUBLE_EQ(handle->x, 270 + 40) << "follows the finger";
    EXPECT_EQ(handle->fillColor.g, 1) << "cyan while held";
    EXPECT_EQ(e.perfil().x[9], 270) << "the point waits for the end of the touch";
    EXPECT_DOUBLE_EQ(e.scrollView().getContentPosition().x, 0) << "the view does not move under a handle";
    h.touch(engine::TouchPhase::Ended, x + 40.5, y - 25);
    h.step();
    EXPECT_EQ(e.perfil().x[9], 310.5);
    EXPECT_EQ(e.perfil().y[9], 475);
    EXPECT_TRUE(h.hasLine("x= 310.5\ty= 475"));

    h.clearLines();
    h.drag(12, 0, 0);  // a tap
    // The tap on point 12 must change nothing: the expected profile is the flat one with just the
    // earlier drag of point 10 applied.
    EXPECT_EQ(e.perfil(), ([] {
                  levels::perfil p = flat(30);
                  p.x[9] = 310.5, p.y[9] = 475;
                  return p;
              }()));
    EXPECT_TRUE(h.hasLine("nPtos = 30")) << "redrawn";
    EXPECT_TRUE(h.hasLine("x= 330\ty= 500"));
}

TEST(PerfilesEditor, APointDraggedPastItsNeighbourIsSavedInThatOrder) {
    EditorHarness h;
    openWith(h, flat(20));
    // Point 8 goes from 210 to 165, to the left of point 7 at 180. The saved list keeps the order
    // of the points and is not sorted by x, so 180 comes before 165.
    h.drag(8, -45, 0);
    EXPECT_EQ(h.perfil().x[7], 165);
    h.press("SAVE 1_5");
    EXPECT_TRUE(h.hasLine("save"));
    EXPECT_NE(records(h.saved(1))[4].find("x= {0, 30, 60, 90, 120, 150, 180, 165, 240,"), std::string::npos);
}

TEST(PerfilesEditor, DeletingRemovesTheTouchedPointButNeverThePointOne) {
    EditorHarness h;
    PerfilesEditor& e = openWith(h, flat(20));
    h.press("DELETE ");
    EXPECT_TRUE(h.hasLine("elejido = 0"));
    // Point 1 is selected by the touch but stays in the profile, and the selection is kept. A
    // successful deletion further down resets elejido to 0 instead.
    h.drag(1, 0, 0);
    EXPECT_EQ(e.perfil(), flat(20));
    EXPECT_EQ(e.elejido(), 1);
    h.drag(5, 0, 0);
    EXPECT_TRUE(h.hasLine("elejido = 5"));
    ASSERT_EQ(e.perfil().x.size(), 19u);
    EXPECT_EQ(e.perfil().x[4], 150) << "the former point 6";
    EXPECT_EQ(e.elejido(), 0);
    EXPECT_EQ(e.mode(), "deleting");
    // The mode stays on after a deletion, and the handles are numbered afresh: handle 5 now
    // belongs to the former point 6 at 150, so removing it brings the point at 180 into its place.
    h.drag(5, 0, 0);
    EXPECT_EQ(e.perfil().x.size(), 18u);
    EXPECT_EQ(e.perfil().x[4], 180);
    EXPECT_EQ(e.perfil().y.size(), 18u);
}

// Every case touches point 10 at x 270. Two-point obstacles take points 10 and 11, three-point
// ones take 9 to 11 with the touched point in the middle. The expected profile is built by hand
// from the starting one, so a write to another point, or a shift from the drag, shows up too.
TEST(PerfilesEditor, ObstacleToolsWriteTheirCodeAndShowThePreviewWhereTheRacePlacesIt) {
    struct Case {
        const char* button;
        int code;
        std::vector<int> points;  // 1-based points that take the code
    } cases[] = {
        {"PUENTE -> 700", 700, {10, 11}},    {"BALANC -> 600", 600, {9, 10, 11}},
        {"LEVADIZO-> (620)", 620, {10, 11}}, {"CASTILLO -> (440)", 440, {9, 10, 11}},
        {"TORPEDO-> (450)", 450, {10, 11}},
    };
    for (const Case& c : cases) {
        EditorHarness h;
        levels::perfil start = flat(30);
        // The uneven height tells the two sides apart: a bridge end at 480 must come from point 9
        // and one at 500 from point 12.
        start.y[8] = 480;  // point 9 stands higher than the rest
        openWith(h, start);
        h.press(c.button);
        h.drag(10, 35, 60);  // only the point counts in a tool mode
        levels::perfil want = start;
        for (int k : c.points) want.y[static_cast<size_t>(k - 1)] = c.code;
        if (c.code == 620) want.y[11] = 480;  // point 12 takes the height of point 9
        EXPECT_EQ(h.perfil(), want) << c.button;
        const auto found = h.previews(c.code);
        ASSERT_EQ(found.size(), 1u) << c.button;
        const auto& parts = found[0]->children();
        if (c.code == 700) {
            const auto* a = h.find("puenteA");
            const auto* b = h.find("puenteB");
            // The bridge spans from the plain point before the coded pair to the one after it, 240
            // to 330, with each end drawn 4 px inwards: 244 and 326.
            EXPECT_EQ(a->x, 240 + 4);
            EXPECT_EQ(a->y, 480);
            EXPECT_EQ(b->x, 330 - 4);
            EXPECT_EQ(b->y, 500);
            EXPECT_TRUE(h.hasLine("Puente x1 = 244\tx2 = 326\ty1 = 480\ty2 = 500"));
            EXPECT_EQ(parts.size(), 2u + 2u + 3u) << "two dots, two end planks, three along the span";
        } else if (c.code == 600) {
            EXPECT_EQ(parts[0]->x, 270);
            EXPECT_EQ(parts[0]->y, 600 - 70);
            EXPECT_EQ(parts[1]->y, 600 - 140);
        } else if (c.code == 620) {
            // The leaves hang on points 9 and 12, 0.8 wide: the left one from its left edge.
            EXPECT_EQ(parts[0]->x, 240);
            // Both leaves hang at 480 because the tool also raised point 12 to the height of point
            // 9. The anchors, 0 for the left leaf and 1 for the right, let each one reach from its
            // own bank towards the middle.
            EXPECT_EQ(parts[0]->y, 480);
            EXPECT_EQ(parts[0]->anchorX, 0);
            EXPECT_EQ(parts[1]->x, 330);
            EXPECT_EQ(parts[1]->y, 480);
            EXPECT_EQ(parts[1]->anchorX, 1);
            EXPECT_EQ(parts[0]->xScale, 0.8);
        } else if (c.code == 440) {
            EXPECT_EQ(parts.size(), 10u);
            EXPECT_EQ(parts[0]->y, 440 - 162);
            // The third part starts three and a half steps of 30 px left of the centre point: 270
            // - 105 = 165.
            EXPECT_EQ(parts[2]->x, 270 + 30 * (1 - 4.5));
        } else {
            // The line carries the x of the second coded point, 300, while the drawing stands at
            // the middle of the pair, (270 + 300) / 2 = 285.
            EXPECT_TRUE(h.hasLine("Torpedo\t300"));
            EXPECT_EQ(parts[0]->x, 285) << "midway between points 10 and 11";
            EXPECT_EQ(parts[1]->y, 450 - 6);
        }
    }
}

TEST(PerfilesEditor, EveryFurtherEqualPointShowsOneMorePreview) {
    EditorHarness h;
    openWith(h, flat(30));
    h.use("PINCHOS-> (550)", 5);
    // Four equal points in a row give the pairs 5-6, 6-7 and 7-8, hence three previews. The
    // printed line names x 210, which is point 8, the end of the last pair.
    h.use("PINCHOS-> (550)", 7);  // points 5 to 8 at 550
    EXPECT_EQ(h.previews(550).size(), 3u);
    EXPECT_EQ(std::count(h.lines().begin(), h.lines().end(), "pinchos\t210"), 1) << "the last of them, once";
}

TEST(PerfilesEditor, TheEndsOfTheListAreScannedAsTheEditorScansThem) {
    struct Case {
        int first;  // 1-based first point of a pair at 550, in 20 points
        std::size_t previews;
    } cases[] = {{1, 1}, {2, 1}, {18, 0}, {19, 0}};
    for (const Case& c : cases) {
        EditorHarness h;
        levels::perfil p = flat(20);
        // The heights are set directly and not through a tool, so this checks the scan for
        // previews alone. A pair that starts at point 1 is drawn; one that starts at 18 or 19 of
        // 20 is not.
        p.y[static_cast<size_t>(c.first - 1)] = p.y[static_cast<size_t>(c.first)] = 550;
        openWith(h, p);
        EXPECT_EQ(h.previews(550).size(), c.previews) << c.first;
    }
}

// A tool is refused when a point it needs lies outside the list. The drawbridge needs the point
// before its pair and the one after it: on handle 18 that is points 17 to 20, which fits, while
// handle 19 would need a point 21. The three-point tools need a point before the touched one, so
// handle 1 fails.
TEST(PerfilesEditor, ToolsThatWouldReachPastTheEndsAreRefused) {
    struct Case {
        const char* button;
        int handle;
        bool refused;
    } cases[] = {
        {"BALANC -> 600", 1, true},    {"SIERRA-> (500)", 1, true},     {"CASTILLO -> (440)", 1, true},
        {"LEVADIZO-> (620)", 1, true}, {"LEVADIZO-> (620)", 19, true},  {"BASEH -> 610", 19, false},
        {"PUENTE -> 700", 19, false},  {"LEVADIZO-> (620)", 18, false},
    };
    for (const Case& c : cases) {
        EditorHarness h;
        openWith(h, flat(20));
        h.press(c.button);
        // Drops the lines printed by opening and by the button, so that the single line counted
        // below can only be the refusal.
        h.clearLines();
        h.drag(c.handle, 20, 0);
        // Works in both directions: a refused tool must leave the profile untouched, and an
        // accepted one must change it. The size checks after it make sure that no write lengthened
        // either list.
        EXPECT_EQ(h.perfil() == flat(20), c.refused) << c.button << " on " << c.handle;
        EXPECT_EQ(h.perfil().x.size(), 20u);
        EXPECT_EQ(h.perfil().y.size(), 20u);
        if (c.refused) {
            EXPECT_EQ(h.lines().size(), 1u) << c.button << " on " << c.handle;
            EXPECT_NE(h.lines().front().find("refused"), std::string::npos);
            EXPECT_DOUBLE_EQ(h.find("handle" + std::to_string(c.handle))->x, 30.0 * (c.handle - 1))
                << "back on its point";
        }
    }
    // A drawbridge pair at points 1 and 2 would hang its left leaf on point 0: no preview.
    EditorHarness h;
    levels::perfil p = flat(20);
    p.y[0] = p.y[1] = 620;
    openWith(h, p);
    EXPECT_TRUE(h.previews(620).empty());
}

TEST(PerfilesEditor, RandomRoughensEvenPointsFromTenToFifteenBeforeTheEnd) {
    {
        EditorHarness h;
        openWith(h, flat(24));
        // With 24 points the last one allowed is 24 - 15 = 9, which is below the first one
        // allowed, 10, so nothing may move.
        h.press("RANDOM");
        EXPECT_EQ(h.perfil(), flat(24));
    }
    EditorHarness h;
    PerfilesEditor& e = h.open(1, 5);
    const levels::perfil before = e.perfil();
    // Puts the editor in another mode first; otherwise the check for "moving" would pass without
    // RANDOM having set it.
    h.press("DELETE ");
    h.press("RANDOM");
    EXPECT_EQ(e.mode(), "moving");
    const int n = static_cast<int>(before.x.size());
    int changed = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = e.perfil().y[static_cast<size_t>(i - 1)] - before.y[static_cast<size_t>(i - 1)];
        // A random shift can come out as 0 and then looks like an untouched point. That is why the
        // test asks for more than a quarter of the points changed, not for every even one in the
        // range.
        if (d == 0) continue;
        ++changed;
        EXPECT_TRUE(i % 2 == 0 && i >= 10 && i <= n - 15) << i;
        EXPECT_LE(std::abs(d), 20) << i;
        EXPECT_EQ(d, std::round(d)) << i;
    }
    EXPECT_GT(changed, n / 4);
    EXPECT_EQ(e.perfil().x, before.x);
}

TEST(PerfilesEditor, FiltraThinsByTheMinimumGapAndKeepsTheMode) {
    struct Case {
        std::vector<double> x, thinned;
    } cases[] = {
        {{0, 30, 50, 100, 120, 130, 200}, {0, 100, 130, 200}},
        {{0, 42, 84, 200, 242}, {0, 42, 84, 200, 242}},
    };
    for (const Case& c : cases) {
        EditorHarness h;
        levels::perfil p{c.x, std::vector<double>(c.x.size(), 500)};
        openWith(h, p);
        // Chosen so that the mode differs from "moving" before FILTRA runs; unlike RANDOM, FILTRA
        // must leave the chosen tool active.
        h.press("PINCHOS-> (550)");
        h.press("FILTRA");
        EXPECT_EQ(h.perfil().x, c.thinned);
        EXPECT_EQ(h.perfil().y.size(), c.thinned.size());
        EXPECT_EQ(h.editor().mode(), "pinchos");
        EXPECT_TRUE(h.hasLine("42"));
    }
}

TEST(PerfilesEditor, PickupPreviewMarksWhereTheRacePutsItsPickups) {
    for (int nivel : {6, 7}) {
        EditorHarness h;
        // The race length comes out as 21161, the x of the next-to-last point, and not as 21180,
        // the last. Levels 6 and 7 lie on either side of the step at which a shield appears.
        openWith(h, levels::perfil{{0, 21161, 21180}, {500, 500, 500}}, nivel);
        EXPECT_EQ(h.editor().LongCarrera, 21161);
        std::vector<double> coins, cells, shields;
        for (const auto& c : h.editor().drawing().children()) {
            if (c->name.rfind("preview", 0) != 0) continue;
            // Any preview that is neither a coin nor a cell falls into the shields list, so a
            // pickup of an unexpected kind makes the last comparison fail.
            auto& list = c->name == "previewMoneda" ? coins : c->name == "previewPila" ? cells : shields;
            list.push_back(c->x);
            EXPECT_EQ(c->y, 400);
        }
        ASSERT_EQ(coins.size(), 25u);
        EXPECT_EQ(coins.front(), 3168);
        EXPECT_EQ(coins.back(), 15840);
        EXPECT_EQ(cells, (std::vector<double>{8448, 17664}));
        EXPECT_EQ(shields, nivel > 6 ? std::vector<double>{16632} : std::vector<double>{});
    }
}

TEST(PerfilesEditor, AfterAnEditTheViewStandsWhereTheLastScrollDragLeftIt) {
    EditorHarness h;
    PerfilesEditor& e = h.open(1, 5);
    // A slow drag over the sky, held still before the release so that it throws nothing.
    auto dragSky = [&h, &e](double dx, bool hold) {
        h.touch(engine::TouchPhase::Began, 800, 150);
        h.step();
        for (int k = 1; k <= 6; ++k) {
            h.touch(engine::TouchPhase::Moved, 800 + dx * k / 6, 150 + 10 * k);
            h.step();
        }
        // Five frames without movement let the drag speed die away before the release. Without
        // them the view is thrown on, which the second drag uses on purpose.
        if (hold) h.step(5);
        h.touch(engine::TouchPhase::Ended, 800 + dx, 210);
        ASSERT_TRUE(h.runUntil([&e] { return !e.scrollView().isScrolling(); }, 300));
    };
    dragSky(-300, true);
    // Any edit that redraws would do here: the redraw has to put the view back at -300 and not at
    // the start.
    h.press("FILTRA");
    EXPECT_DOUBLE_EQ(e.scrollView().getContentPosition().x, -300);
    EXPECT_DOUBLE_EQ(e.rememberedScrollX(), -300);
    EXPECT_DOUBLE_EQ(e.scrollView().getContentPosition().y, 0) << "the vertical position starts afresh";
    // A flick throws the view on past the release; the edit leaves it where it came to rest.
    dragSky(-300, false);
    const double rest = e.scrollView().getContentPosition().x;
    EXPECT_LT(rest, -600 - 100);
    // A tap on a handle redraws the course, so the view must come back to where the throw ended,
    // not to where the finger left it.
    h.drag(5, 0, 0);
    EXPECT_DOUBLE_EQ(e.scrollView().getContentPosition().x, rest);
}

TEST(PerfilesEditor, SaveWritesTheWholeWorldAndOnlyTheEditChangesItsRecord) {
    // Level 7 is an ordinary one; 0 and 21 lie outside the world's twenty levels. Saving from
    // those must still write all twenty stored records unchanged, and the loop ends there for
    // them.
    for (int nivel : {7, 0, 21}) {
        EditorHarness h;
        PerfilesEditor& e = h.open(2, nivel);
        const levels::WorldModule& stored = h.game.levels.load(2);
        h.press("SAVE 2_" + std::to_string(nivel));
        EXPECT_TRUE(h.hasLine("Creating file..."));
        EXPECT_TRUE(h.hasLine("file saved"));
        const std::string first = h.saved(2);
        EXPECT_EQ(first, levels::writeWorldModule(stored)) << nivel;
        const levels::WorldModule parsed = levels::parseWorldModule(first, "perfiles2.lua");
        for (int n = 1; n <= 20; ++n) {
            EXPECT_EQ(parsed.datosperfil(n), stored.datosperfil(n)) << n;
            EXPECT_EQ(parsed.datosperfil(n).x.front(), 0) << n;
        }
        if (nivel != 7) continue;

        h.press("RANDOM");
        h.press("SAVE 2_7");
        const std::string edited = h.saved(2);
        const auto before = records(first), after = records(edited);
        ASSERT_EQ(after.size(), 20u);
        // One comparison for both demands: every record equals its earlier text except index 6,
        // level 7, which must differ.
        for (std::size_t k = 0; k < 20; ++k) EXPECT_EQ(after[k] == before[k], k != 6) << k + 1;
        // Saving rounds what it writes but leaves fractions in the working profile, so this
        // equality relies on RANDOM shifting the heights by whole pixels.
        EXPECT_EQ(levels::parseWorldModule(edited, "perfiles2.lua").datosperfil(7), e.perfil());
        // A second save without an edit must give the same text, so saving neither drifts nor adds
        // to the file.
        h.press("SAVE 2_7");
        EXPECT_EQ(h.saved(2), edited);
    }
}

TEST(PerfilesEditor, SaveRoundsHalfDownAndSetsTheFirstXToZero) {
    EditorHarness h;
    // Values on and just past the half: 12.5 becomes 12, 12.51 becomes 13 and -0.5 becomes -1.
    // Ordinary rounding away from zero would give 13 for the first, and rounding halves up would
    // give 0 for the last.
    PerfilesEditor& e = openWith(h, levels::perfil{{0, 12.5, 100}, {12.51, -0.5, 400}}, 3);
    h.drag(1, 35.6, 0);
    EXPECT_DOUBLE_EQ(e.perfil().x[0], 35.6);
    h.press("SAVE 1_3");
    EXPECT_NE(
        h.saved(1).find("if nivel == 3 then\n  perfil = {\n    x= {0, 12, 100, },\n    y= {13, -1, 400, }\n"),
        std::string::npos);
    EXPECT_EQ(e.perfil().x[0], 0) << "the working profile too";
    EXPECT_EQ(e.perfil().x[1], 12.5);
}

TEST(PerfilesEditor, AFailedSaveKeepsTheEarlierFileWholeAndSaysSo) {
    // Resource limits hold for the whole process, so the original values are kept here and put
    // back after each case. Just the soft limits are lowered, which a process may raise again up
    // to the hard limit without special rights.
    rlimit saved{}, savedFiles{};
    getrlimit(RLIMIT_FSIZE, &saved);
    getrlimit(RLIMIT_NOFILE, &savedFiles);
    struct Case {
        const char* what;
        std::function<void(EditorHarness&)> breakIt, mendIt;
    } cases[] = {
        {"the temporary file cannot be made",
         [&savedFiles](EditorHarness&) {
             // No file may be opened: the world's module is already loaded, so only the save opens one.
             rlimit none = savedFiles;
             none.rlim_cur = 0;
             setrlimit(RLIMIT_NOFILE, &none);
         },
         [&savedFiles](EditorHarness&) { setrlimit(RLIMIT_NOFILE, &savedFiles); }},
        {"the disk fills up halfway",
         [&saved](EditorHarness&) {
             // Writing past the size limit raises SIGXFSZ, which by default ends the process. Once
             // it is ignored, the write fails with an error that the editor can report. The signal
             // stays ignored after the test.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             small.rlim_cur = 64 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&saved](EditorHarness&) { setrlimit(RLIMIT_FSIZE, &saved); }},
    };
    for (const Case& c : cases) {
        EditorHarness h;
        h.open(1, 5);
        h.press("SAVE 1_5");
        const std::string good = h.saved(1);
        // The file must be larger than the 64 KiB limit, or the second case would save without
        // trouble and test nothing.
        ASSERT_GT(good.size(), 64u * 1024);
        // Changes the working profile, so that a file overwritten by the failed save would differ
        // from the good one.
        h.press("RANDOM");
        c.breakIt(h);
        h.clearLines();
        h.press("SAVE 1_5");
        // The limits have to be lifted before the file is read back, since reading needs to open a
        // file as well.
        c.mendIt(h);
        EXPECT_EQ(h.saved(1), good) << c.what;
        EXPECT_FALSE(h.hasLine("file saved")) << c.what;
        ASSERT_EQ(h.lines().size(), 3u) << c.what;  // "save", "Creating file..." and the failure
        const std::string failure =
            "cannot write " + (h.dataFolder() / "Documents/perfiles1.lua").string() + ": ";
        // Checks just the start of the line, because the reason after the colon depends on how the
        // write failed.
        EXPECT_EQ(h.lines()[2].rfind(failure, 0), 0u) << h.lines()[2];
    }
}

TEST(PerfilesEditor, TheLevelPathOpensItWhenAskedAndExitLeavesForTheWorldMapUnsaved) {
    EditorHarness h;
    // With this set, tapping a level on its path opens the editor on that level. Level 3 is tapped
    // while the path was opened at 4, so the editor has to take the tapped number.
    h.game.modoEditar = "EDITAR";
    h.startAt("levelselect", 1, 4);
    h.step(35);
    ASSERT_TRUE(h.tapOn("level3"));
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "perfiles_editor" && !h.scenes().isChanging(); }, 40));
    EXPECT_NE(h.find("SAVE 1_3"), nullptr);
    EXPECT_EQ(h.editor().perfil(), h.game.levels.load(1).datosperfil(3));
    h.shoot("perfiles_editor_w1l3.png");

    h.press("EXIT");
    const double left = h.nowMs();
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "menu" && !h.scenes().isChanging(); }, 30));
    EXPECT_NEAR(h.nowMs() - left, 400, 70);
    // Nothing was saved in this run, so leaving must not have created a file by itself.
    EXPECT_FALSE(std::filesystem::exists(h.dataFolder() / "Documents" / "perfiles1.lua"));
}

TEST(PerfilesEditor, EveryObstacleKindHasItsPreview) {
    // A course of world 3 holding each of the fourteen codes once, on plain ground at y 470.
    levels::perfil p{{0}, {480}};
    // Appends a point by its distance from the last one, so the runs can be listed by their gaps
    // without working out absolute positions.
    auto add = [&p](double gap, double y) {
        p.x.push_back(p.x.back() + gap);
        p.y.push_back(y);
    };
    add(150, 470);
    add(150, 475);
    struct Run {
        int code, points;
        double before, gap, after;
    } runs[] = {{700, 2, 90, 180, 90},  {600, 3, 150, 100, 150}, {610, 3, 150, 170, 150},
                {630, 3, 120, 80, 120}, {550, 2, 60, 70, 60},    {400, 2, 100, 85, 60},
                {500, 3, 60, 75, 60},   {620, 2, 180, 220, 180}, {560, 2, 60, 85, 60},
                {540, 2, 60, 77, 60},   {450, 2, 60, 73, 60},    {350, 2, 60, 55, 60},
                {590, 2, 60, 90, 60},   {440, 3, 160, 100, 160}};
    // Each run gets plain points at 470 on both sides. They separate it from the next run and give
    // the bridge and the drawbridge the banks they hang on. The bridge reads: 90 px to the near
    // bank, 40 to the first coded point, 180 to the second, 90 to the far bank.
    for (const Run& r : runs) {
        add(r.before, 470);
        add(40, r.code);
        for (int k = 1; k < r.points; ++k) add(r.gap, r.code);
        add(r.after, 470);
    }
    // Ground after the last run, needed because obstacles at the very end of the list get no
    // preview. The heights fall from 470 through 450 to 440, which are codes too, yet each code
    // must still show exactly one preview.
    for (int k = 0; k < 4; ++k) add(120, 470 - 10 * k);

    EditorHarness h;
    h.open(3, 9);
    PerfilesEditor& e = h.editor();
    e.perfil() = p;
    e.dibujaTerreno();
    for (const Run& r : runs) EXPECT_EQ(h.previews(r.code).size(), 1u) << r.code;
    // Each shot centres one obstacle between the button columns.
    for (const Run& r : runs) {
        const auto b = h.previews(r.code)[0]->contentBounds();
        // Shifts the view by the distance between the preview's middle and x 568: a middle at 900
        // moves it 332 px to the left. The bounds are taken anew for every obstacle because the
        // previous scroll has moved them.
        e.scrollView().scrollToPosition(
            {.x = e.scrollView().getContentPosition().x + 568 - (b.xMin + b.xMax) / 2});
        h.step(2);
        h.shoot("perfiles_editor_preview" + std::to_string(r.code) + ".png");
    }
}
