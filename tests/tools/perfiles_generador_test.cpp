/*
 * Checks the profile generator from its numeric stages up to its scene. The first test runs the
 * curve functions by hand and bounds the number of points after each stage. The second starts the
 * game straight in the generator scene and follows one run through the console lines, the written
 * file, the globals and the groups on screen, reading the file back through the level parser so
 * that the drawing can be compared with it. The third makes the write fail and checks that the run
 * still draws all its levels and leaves earlier content alone.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "engine/display/line.h"
#include "levels/level_text_parser.h"
#include "levels/level_text_writer.h"
#include "levels/profile_curves.h"
#include "levels/round_half_down.h"
#include "tests/screens/screens_harness.h"
#include "tools/perfiles_generador.h"

using screens::testing::ScreensHarness;

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so a caller that needs content
// has to check for it. Binary mode keeps the line ends as written.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path generatedFile(ScreensHarness& h) {
    return h.dataFolder() / "Documents" / tools::PerfilesGenerador::kFileName;
}

// The lines of the run that are neither the curve's nor the drawing's.
std::vector<std::string> runLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // The order of the run is kept, so the result can be compared as a sequence. "cannot write "
    // is matched as a prefix because the path and the reason follow it.
    for (const auto& l : lines)
        if (l == "intro" || l == "Creating file..." || l == "file saved" || l.rfind("cannot write ", 0) == 0)
            out.push_back(l);
    return out;
}

}  // namespace

TEST(PerfilesGenerador, TheStagesOfLevels1And20KeepTheirSizes) {
    struct Case {
        int n;
        // Lowest and highest accepted number of points after each stage, both included.
        std::size_t coarse[2], curve[2], fine[2], thinned[2];
    } cases[] = {
        {1, {50, 56}, {880, 990}, {530, 610}, {400, 450}},
        {20, {83, 92}, {1480, 1640}, {870, 980}, {740, 790}},
    };
    for (std::uint64_t seed : {1u, 7u, 2024u, 99991u}) {
        // Seeding happens once per seed, not per level: level 20 draws the numbers that follow
        // level 1's, so the order of the cases matters.
        engine::random::seed(seed);
        for (const auto& c : cases) {
            const levels::puntos controls =
                levels::controlPoints(c.n, [] { return engine::random::random(20); });
            ASSERT_EQ(controls.size(), static_cast<std::size_t>(levels::controlCount(c.n)));
            // Level 1 should go from 50-56 points here up to 880-990 on the curve, back to 530-610
            // with the finer split and to 400-450 after thinning.
            const levels::puntos coarse = levels::chordSplit(controls, 111);
            const levels::puntos curve = levels::generatorCurve(coarse, {});
            levels::puntos fine = levels::chordSplit(curve, 0.11);
            // thinFromThird shortens the list in place, so the size of the third stage has to be
            // taken first.
            const std::size_t fineSize = fine.size();
            levels::thinFromThird(fine, 25);
            const std::pair<std::size_t, const std::size_t*> stages[] = {{coarse.size(), c.coarse},
                                                                         {curve.size(), c.curve},
                                                                         {fineSize, c.fine},
                                                                         {fine.size(), c.thinned}};
            for (const auto& [size, range] : stages) {
                EXPECT_GE(size, range[0]) << "level " << c.n << " seed " << seed;
                EXPECT_LE(size, range[1]) << "level " << c.n << " seed " << seed;
            }
        }
    }
}

TEST(PerfilesGenerador, TheRunWritesAndDrawsTwentyProfiles) {
    ScreensHarness h;
    startup::startUp(h.game, "perfiles_generador");  // as --generate-profiles starts it
    ASSERT_TRUE(
        h.runUntil([&] { return h.current() == "perfiles_generador" && !h.scenes().isChanging(); }, 30));
    EXPECT_EQ(h.scenes().loadedScene("splashscreen"), nullptr) << "in place of the intro";
    h.step();
    const startup::Globals& g = h.game.g;
    ASSERT_EQ(g.mundo, 1);
    EXPECT_EQ(g.nivel, 20);
    EXPECT_EQ(runLines(h.lines()), (std::vector<std::string>{"intro", "Creating file...", "file saved"}));
    h.shoot("perfiles_generador.png");

    // Each level prints its curve's two lines, then the group's size before scaling.
    std::vector<std::string> prefixes;
    for (const auto& l : h.lines())
        for (const char* p : {"line #points ", "spline #points ", "gp.width= ", "gp.height= "})
            if (l.rfind(p, 0) == 0) prefixes.push_back(p);
    // Four lines for each of 20 levels make 80. The loop below takes them in fours, so lines
    // printed in the wrong order fail even when the count is right.
    ASSERT_EQ(prefixes.size(), 80u);
    for (std::size_t i = 0; i < prefixes.size(); i += 4)
        EXPECT_EQ(prefixes[i] + prefixes[i + 1] + prefixes[i + 2] + prefixes[i + 3],
                  "line #points spline #points gp.width= gp.height= ");

    // Twenty records 1..20 in order, without head or tail; wrapped in them they parse.
    const std::string text = readText(generatedFile(h));
    ASSERT_FALSE(text.empty());
    // rfind from position 0 can match only at the very start, so the text has to begin with level
    // 1's record.
    EXPECT_NE(text.rfind("if nivel == 1 then\n", 0), std::string::npos);
    std::size_t at = 0;
    for (int n = 1; n <= 20; ++n) {
        // The " then" right after the number keeps level 1 from matching levels 10 to 19. Each
        // search starts one past the previous hit, so records out of order fail.
        const std::size_t next = text.find("if nivel == " + std::to_string(n) + " then\n", at);
        ASSERT_NE(next, std::string::npos) << n;
        at = next + 1;
    }
    EXPECT_EQ(text.find("module("), std::string::npos);
    EXPECT_EQ(text.find("return perfil"), std::string::npos);
    const levels::WorldModule module = levels::parseWorldModule(
        levels::levelTextHead() + text + levels::levelTextTail(), "perfil mundo 4.txt");
    // The records hold whole numbers, so the coordinates left in the globals are rounded with
    // roundHalfDown before the two are compared for equality.
    levels::perfil last;
    for (double v : g.perfil.x) last.x.push_back(static_cast<double>(levels::roundHalfDown(v)));
    for (double v : g.perfil.y) last.y.push_back(static_cast<double>(levels::roundHalfDown(v)));
    EXPECT_EQ(module.datosperfil(20), last) << "perfil holds level 20, the last record written";
    EXPECT_GE(g.perfil.x.size(), 700u);
    for (int n = 1; n <= 20; ++n) {
        const levels::perfil p = module.datosperfil(n);
        ASSERT_GE(p.x.size(), 300u) << n;
        EXPECT_EQ(p.x.front(), 0) << n;
        EXPECT_TRUE(std::is_sorted(p.x.begin(), p.x.end())) << n;
        EXPECT_NEAR(p.x.back(), levels::lastControlX(n), 30) << n;
    }

    // One group per level, 1100 px wide from x 12, level 1 lowest, blue up to yellow.
    double previousTop = 1e9;
    for (int n = 1; n <= 20; ++n) {
        auto* gp = dynamic_cast<engine::Group*>(h.find("perfil " + std::to_string(n)));
        ASSERT_NE(gp, nullptr) << n;
        // A profile of k points is drawn as k - 1 segments, each a child of the group.
        EXPECT_EQ(gp->numChildren() + 1, static_cast<int>(module.datosperfil(n).x.size())) << n;
        const auto b = gp->contentBounds();
        EXPECT_NEAR(b.xMin, 12, 1e-6) << n;
        EXPECT_NEAR(b.xMax - b.xMin, 1100, 1e-6) << n;
        EXPECT_DOUBLE_EQ(gp->yScale, 0.2);
        // y grows downwards, so each top must be strictly smaller than the one before; the huge
        // starting value lets level 1 pass.
        EXPECT_LT(b.yMin, previousTop) << n;
        previousTop = b.yMin;
        const auto* line = dynamic_cast<const engine::Line*>(gp->child(1));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->strokeWidth, 4);
        const engine::Color c = line->strokeColor;
        // Level 1 gives (0.000125, 0.0025, 0.9975), nearly pure blue; level 10 gives (0.125, 0.25,
        // 0.75); level 20 gives (1, 1, 0), yellow.
        EXPECT_DOUBLE_EQ(c.r, n * n * n / 8000.0);
        EXPECT_DOUBLE_EQ(c.g, n * n / 400.0);
        EXPECT_DOUBLE_EQ(c.b, 1 - n * n / 400.0);
        EXPECT_EQ(c.a, 1);
    }
}

TEST(PerfilesGenerador, AFileThatCannotBeWrittenSaysSoOnceAndKeepsTheEarlierFile) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct Case {
        const char* what;
        std::function<void(const fs::path& documents)> breakIt;
        // Whether a file from an earlier run is there to be preserved; when Documents is itself a
        // plain file there can be none.
        bool earlierFile;
    } cases[] = {
        {"disk full",
         [&](const fs::path&) {
             // Writing past the size limit raises SIGXFSZ, which by default ends the process.
             // Ignored, it lets the write fail with an error that can be reported.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             // Just the soft limit drops, so it can be raised again without privileges.
             small.rlim_cur = 64;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         true},
        {"no documents folder", [](const fs::path& d) { std::ofstream(d.string()) << "a file"; }, false},
    };
    for (const auto& c : cases) {
        ScreensHarness h;
        const fs::path documents = h.dataFolder() / "Documents";
        if (c.earlierFile) {
            fs::create_directories(documents);
            std::ofstream(documents / "perfil mundo 4.txt") << "earlier";
        }
        startup::startUp(h.game);
        h.step(2);
        // The obstacle comes after start-up, so that it meets the generator's write and not the
        // start of the game.
        c.breakIt(documents);
        h.enter("perfiles_generador");
        // Restored before anything is checked: the limit holds for the whole process, and later
        // writes would run into it too.
        setrlimit(RLIMIT_FSIZE, &saved);
        const auto lines = runLines(h.lines());
        // A second error, or a "file saved" after the first, would make this four.
        ASSERT_EQ(lines.size(), 3u) << c.what;
        EXPECT_EQ(lines[2].rfind("cannot write " + (documents / "perfil mundo 4.txt").string() + ": ", 0), 0u)
            << lines[2];
        if (c.earlierFile) {
            EXPECT_EQ(readText(documents / "perfil mundo 4.txt"), "earlier") << c.what;
        }
        // A failed write does not stop the run: the levels are still worked through and drawn up
        // to the last.
        EXPECT_EQ(h.game.g.nivel, 20) << c.what;
        EXPECT_NE(h.find("perfil 20"), nullptr) << c.what;
    }
}
