#include "startup/record_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/console.h"

namespace fs = std::filesystem;
using namespace startup;

namespace {

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crestline-records-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::console::setCapture([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        engine::console::setCapture(nullptr);
        fs::remove_all(dir);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    fs::path dir;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(RecordStoreTest, FirstLaunchCreatesBothDefaultsAndASecondLaunchChangesNothing) {
    {
        engine::storage::Storage storage(dir);
        Globals g;
        loadRecords(g, storage);
    }
    const std::string settings = read(kSettingsFile), rate = read(kRateFile);
    EXPECT_EQ(nlohmann::json::parse(settings), toJson(TablaSettingsRecord::defaults()));
    EXPECT_EQ(nlohmann::json::parse(rate), nlohmann::json::parse(R"({"NumInvitados":0})"));
    const auto settingsTime = fs::last_write_time(dir / kSettingsFile);

    engine::storage::Storage storage(dir);
    Globals g;
    loadRecords(g, storage);
    EXPECT_EQ(read(kSettingsFile), settings);
    EXPECT_EQ(read(kRateFile), rate);
    EXPECT_EQ(fs::last_write_time(dir / kSettingsFile), settingsTime);
}

TEST_F(RecordStoreTest, AFractionalBalanceRoundTripsExactly) {
    engine::storage::Storage storage(dir);
    Globals g;
    loadRecords(g, storage);
    g.numMonedas = 84.6;
    g.TablaSettings.numMonedas = g.numMonedas;
    ASSERT_TRUE(saveTablaSettings(g, storage));
    Globals again;
    loadRecords(again, storage);
    EXPECT_EQ(again.numMonedas, 84.6);
}

TEST_F(RecordStoreTest, CorruptFilesAreKeptAsideAndReplacedBySavedDefaults) {
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {{kSettingsFile, "{\"soundOn\": tru"}, {kSettingsFile, "[1,2,3]"}, {kRateFile, "not json"}};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(c.file, c.text);
        write(std::string(c.file) + ".corrupt", "older");
        lines.clear();
        engine::storage::Storage storage(dir);
        Globals g;
        loadRecords(g, storage);
        EXPECT_EQ(read(std::string(c.file) + ".corrupt"), c.text) << c.text;
        EXPECT_TRUE(nlohmann::json::parse(read(c.file)).is_object()) << c.text;
        EXPECT_EQ(lines.size(), 1u) << c.text;
    }
}

TEST_F(RecordStoreTest, APartialRecordKeepsItsMembersWithoutRewritingTheFile) {
    const std::string partial = R"({"numMonedas": 1234.5, "mundos": [1, 1], "Ncoche": 2})";
    write(kSettingsFile, partial);
    engine::storage::Storage storage(dir);
    Globals g;
    loadRecords(g, storage);
    EXPECT_EQ(g.numMonedas, 1234.5);
    EXPECT_EQ(g.Ncoche, 2);
    EXPECT_EQ(at1(g.mundos, 2), 1);
    EXPECT_EQ(g.mundos.size(), 11u);
    EXPECT_EQ(g.BestTime.size(), 120u);
    EXPECT_EQ(read(kSettingsFile), partial);
}

TEST_F(RecordStoreTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    engine::storage::Storage storage(dir);
    Globals g;
    loadRecords(g, storage);
    const std::string before = read(kSettingsFile);
    storage.setBeforeRenameHook([] { return false; });
    g.TablaSettings.numMonedas = 999;
    lines.clear();
    EXPECT_FALSE(saveTablaSettings(g, storage));
    EXPECT_EQ(read(kSettingsFile), before);
    ASSERT_EQ(lines.size(), 1u);
}
