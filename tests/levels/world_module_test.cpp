/*
 * Checks that world modules, each holding twenty level profiles, are handed out as independent
 * records, loaded lazily from a levels folder and reported on when their files are bad. The
 * fixture gives each test its own temporary folder; tests write module text into it, then ask a
 * WorldModules for worlds by number. Results, failures included, are kept after the first read, so
 * the tests change or delete files afterwards to prove it.
 */
#include "levels/world_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "levels/level_text_parser.h"
#include "levels/level_text_writer.h"

namespace {

using levels::perfil;

TEST(Datosperfil, NewRecordOnEveryCallEmptyOutsideTheLevels) {
    std::array<perfil, 20> lv;
    // Levels count from 1, so index 2 is what datosperfil(3) returns.
    lv[2] = perfil{{0, 50, 120}, {500, 480, 470}};
    const levels::WorldModule m(lv);
    for (int n : {0, 21, -1}) {
        const perfil p = m.datosperfil(n);
        EXPECT_TRUE(p.x.empty() && p.y.empty()) << n;
    }
    perfil a = m.datosperfil(3);
    const perfil b = m.datosperfil(3);
    EXPECT_EQ(a, b);
    a.y[1] = 700;
    a.x.push_back(200);
    EXPECT_EQ(m.datosperfil(3), b);
}

class WorldModulesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("crestline_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    // remove_all deletes a symlink itself without following it, so the link to /dev/zero goes and
    // the device stays.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load; an existing file is replaced.
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    std::filesystem::path m_dir;
};

// Twenty levels of two points each, the least a world module holds.
std::array<perfil, 20> twoPointLevels() {
    std::array<perfil, 20> lv;
    // The last x differs per level (level 3 ends at 120), so a level mix-up would show.
    for (int n = 1; n <= 20; ++n) lv[static_cast<std::size_t>(n - 1)] = perfil{{0, 40.0 * n}, {500, 510}};
    return lv;
}

TEST_F(WorldModulesFiles, LoadsOnceAndKeepsTheModule) {
    const std::array<perfil, 20> lv = twoPointLevels();
    write("perfiles2.lua", levels::writeWorldModule(levels::WorldModule(lv)));
    levels::WorldModules modules(m_dir);
    const levels::WorldModule& first = modules.load(2);
    EXPECT_EQ(first.datosperfil(1), lv[0]);
    std::filesystem::remove(m_dir / "perfiles2.lua");
    EXPECT_EQ(&modules.load(2), &first);                // loaded once, kept
    // out_of_range is not a runtime_error, so these checks tell a missing file from a world number
    // that does not exist.
    EXPECT_THROW(modules.load(1), std::runtime_error);  // no file
    EXPECT_THROW(modules.load(5), std::out_of_range);
    EXPECT_THROW(modules.load(0), std::out_of_range);
}

TEST_F(WorldModulesFiles, MalformedFileIsReportedByName) {
    write("perfiles4.lua", levels::levelTextHead() + "if nivel == 1 then\n");
    levels::WorldModules modules(m_dir);
    try {
        modules.load(4);
        ADD_FAILURE() << "accepted";
    } catch (const levels::LevelTextError& e) {
        EXPECT_EQ(e.fileName(), "perfiles4.lua");
        EXPECT_EQ(e.line(), 5);
    }
}

// A level folder with one defect per world: each named with its file, and why, and the same
// again later without the file being read anew.
TEST_F(WorldModulesFiles, ProblemsNameTheFileAndWhyWorldByWorld) {
    const std::string good = levels::writeWorldModule(levels::WorldModule(twoPointLevels()));
    write("perfiles1.lua", good);
    write("perfiles3.lua", good.substr(0, good.find("if nivel == 9")) + "if nivel == 9 then\x02\n");
    // The device never ends, so the file type must be checked, through the link, before reading.
    std::filesystem::create_symlink("/dev/zero", m_dir / "perfiles4.lua");
    levels::WorldModules modules(m_dir);
    const auto problems = modules.problems();
    // Stops the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].first, 2);
    EXPECT_EQ(problems[0].second, "no level file " + (m_dir / "perfiles2.lua").string());
    EXPECT_EQ(problems[1].first, 3);
    EXPECT_EQ(problems[1].second, "perfiles3.lua:52: expected \"perfil\", found \"\\x02\"");
    EXPECT_EQ(problems[2].second,
              "level file " + (m_dir / "perfiles4.lua").string() + " is not a regular file");
    EXPECT_EQ(modules.problem(1), "");

    write("perfiles3.lua", good);
    EXPECT_EQ(modules.problem(3), problems[1].second) << "a world is read once per run";
    EXPECT_THROW(modules.load(3), levels::LevelTextError);
}

TEST(DefaultLevelsDirectory, EnvironmentFirstThenBesideTheExecutable) {
    const char* old = std::getenv("CRESTLINE_LEVELS");
    // Copied because setenv may invalidate the pointer; afterwards old only tells whether the
    // variable was set.
    const std::string saved = old ? old : "";
    ::setenv("CRESTLINE_LEVELS", "/some/levels", 1);
    EXPECT_EQ(levels::defaultLevelsDirectory(), std::filesystem::path("/some/levels"));
    ::setenv("CRESTLINE_LEVELS", "", 1);
    // An empty value counts as unset.
    const auto beside = levels::defaultLevelsDirectory();
    EXPECT_EQ(beside.filename(), "levels");
    EXPECT_EQ(beside.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
    if (old)
        ::setenv("CRESTLINE_LEVELS", saved.c_str(), 1);
    else
        ::unsetenv("CRESTLINE_LEVELS");
}

}  // namespace
