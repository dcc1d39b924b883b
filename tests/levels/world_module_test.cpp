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
                ("crestline_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void write(const std::string& name, const std::string& text) { std::ofstream(m_dir / name, std::ios::binary) << text; }

    std::filesystem::path m_dir;
};

TEST_F(WorldModulesFiles, LoadsOnceAndKeepsTheModule) {
    std::array<perfil, 20> lv;
    lv[0] = perfil{{0, 40}, {500, 510}};
    write("perfiles2.lua", levels::writeWorldModule(levels::WorldModule(lv)));
    levels::WorldModules modules(m_dir);
    const levels::WorldModule& first = modules.load(2);
    EXPECT_EQ(first.datosperfil(1), lv[0]);
    std::filesystem::remove(m_dir / "perfiles2.lua");
    EXPECT_EQ(&modules.load(2), &first);  // loaded once, kept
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

TEST(DefaultLevelsDirectory, EnvironmentFirstThenBesideTheExecutable) {
    const char* old = std::getenv("CRESTLINE_LEVELS");
    const std::string saved = old ? old : "";
    ::setenv("CRESTLINE_LEVELS", "/some/levels", 1);
    EXPECT_EQ(levels::defaultLevelsDirectory(), std::filesystem::path("/some/levels"));
    ::setenv("CRESTLINE_LEVELS", "", 1);
    const auto beside = levels::defaultLevelsDirectory();
    EXPECT_EQ(beside.filename(), "levels");
    EXPECT_EQ(beside.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
    if (old)
        ::setenv("CRESTLINE_LEVELS", saved.c_str(), 1);
    else
        ::unsetenv("CRESTLINE_LEVELS");
}

}  // namespace
