/*
 * Runs the record store on a real folder and checks what each launch leaves on disk, in the
 * globals, on the console and in the alerts. A call of run() stands for one launch: tests load
 * through it, change the globals, save, and often call it again to see what a later launch reads.
 * Saves go through the store of the latest run, so run() has to come first.
 */
#include "startup/record_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/console.h"

namespace fs = std::filesystem;
using namespace startup;

namespace {

// Gives each test an empty folder and a captured console. The store, its storage and its alerts
// exist only once run() has been called.
class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so tests of this fixture do not share files.
        dir = fs::temp_directory_path() /
              ("crestline-records-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The lambda holds this fixture's address, which is why TearDown removes it before the
        // fixture goes away.
        engine::console::setCapture([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        engine::console::setCapture(nullptr);
        fs::remove_all(dir);
    }
    // A missing file reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    /// A store over a fresh Storage of the folder, as one run of the game has.
    RecordStore& run() {
        // All three objects are replaced, so nothing held in memory passes from one run to the
        // next and an alert shown once per run may appear again. A reference from an earlier call
        // is no longer valid after this.
        storage = std::make_unique<engine::storage::Storage>(dir);
        alerts = std::make_unique<engine::services::Alerts>();
        store = std::make_unique<RecordStore>(*storage, *alerts);
        return *store;
    }
    /// Closes the open alert and gives its title, empty when none was open.
    std::string takeAlert() {
        if (!alerts->isOpen()) return {};
        // Title and message are joined, as in "Progress not saved: ...", and the tests match the
        // start for the title and search the rest for the reason.
        const std::string title = alerts->current().title + ": " + alerts->current().message;
        alerts->pressButton(1);
        return title;
    }

    fs::path dir;
    std::vector<std::string> lines;
    std::unique_ptr<engine::storage::Storage> storage;
    std::unique_ptr<engine::services::Alerts> alerts;
    std::unique_ptr<RecordStore> store;
};

}  // namespace

TEST_F(RecordStoreTest, FirstLaunchCreatesBothDefaultsAndASecondLaunchChangesNothing) {
    {
        Globals g;
        run().load(g);
    }
    const std::string settings = read(kSettingsFile), rate = read(kRateFile);
    EXPECT_EQ(nlohmann::json::parse(settings), toJson(TablaSettingsRecord::defaults()));
    EXPECT_EQ(nlohmann::json::parse(rate), nlohmann::json::parse(R"({"NumInvitados":0})"));
    // Equal text would not reveal a rewrite with the same content; the write time does.
    const auto settingsTime = fs::last_write_time(dir / kSettingsFile);

    Globals g;
    run().load(g);
    EXPECT_EQ(read(kSettingsFile), settings);
    EXPECT_EQ(read(kRateFile), rate);
    EXPECT_EQ(fs::last_write_time(dir / kSettingsFile), settingsTime);
}

TEST_F(RecordStoreTest, AFractionalBalanceRoundTripsExactly) {
    Globals g;
    run().load(g);
    g.numMonedas = 84.6;
    // The balance in the globals is a copy, so it has to be stored back into the record before the
    // save.
    g.TablaSettings.numMonedas = g.numMonedas;
    ASSERT_TRUE(store->saveSettings(g));
    Globals again;
    run().load(again);
    // 84.6 has no exact binary form, so strict equality holds only if enough digits are written to
    // read the same double again.
    EXPECT_EQ(again.numMonedas, 84.6);
}

TEST_F(RecordStoreTest, CorruptFilesAreKeptAsideBesideEarlierCopiesAndReplacedBySavedDefaults) {
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {{kSettingsFile, "{\"soundOn\": tru"}, {kSettingsFile, "[1,2,3]"}, {kRateFile, "not json"}};
    // The damage comes in three forms: JSON cut short, valid JSON that is not an object, and text
    // that is no JSON at all.
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(c.file, c.text);
        // With this name taken, the new copy has to go to ".corrupt-2" and the older one must stay
        // untouched.
        write(std::string(c.file) + ".corrupt", "older");
        lines.clear();
        Globals g;
        run().load(g);
        EXPECT_EQ(read(std::string(c.file) + ".corrupt"), "older") << c.text;
        EXPECT_EQ(read(std::string(c.file) + ".corrupt-2"), c.text) << c.text;
        EXPECT_TRUE(nlohmann::json::parse(read(c.file)).is_object()) << c.text;
        // One console line per damaged file; creating the other record, which is missing here,
        // prints nothing.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].find("kept as " + std::string(c.file) + ".corrupt-2"), std::string::npos)
            << lines[0];
        EXPECT_EQ(takeAlert(), "") << "the player is not told: nothing of theirs is lost";
    }
}

TEST_F(RecordStoreTest, ARecordThatCannotBeReadIsLeftAsItIsAndThePlayerIsToldOnce) {
    fs::create_directory(dir / kSettingsFile);  // a folder in its place
    write(kRateFile, R"({"NumInvitados": 5})");
    Globals g;
    run().load(g);
    EXPECT_EQ(g.TablaSettings.coches, TablaSettingsRecord::defaults().coches) << "defaults in memory";
    // The two records load independently: the unreadable settings do not keep the rate record from
    // being read.
    EXPECT_EQ(g.TablaRate.NumInvitados, 5);
    EXPECT_TRUE(fs::is_directory(dir / kSettingsFile));
    EXPECT_FALSE(fs::exists(dir / (std::string(kSettingsFile) + ".corrupt")));
    const std::string alert = takeAlert();
    EXPECT_EQ(alert.rfind("Progress cannot be read: ", 0), 0u) << alert;
    EXPECT_NE(alert.find("cannot be read (it is a folder)"), std::string::npos) << alert;

    g.numMonedas = 100;
    g.TablaSettings.numMonedas = 100;
    // The save is refused, so defaults plus a small balance cannot take the place of progress that
    // could not be read. The alert at load already counts as this run's one notice.
    EXPECT_FALSE(store->saveSettings(g));
    EXPECT_TRUE(fs::is_directory(dir / kSettingsFile));
    EXPECT_EQ(takeAlert(), "") << "once per run";
}

TEST_F(RecordStoreTest, AFailedSaveTellsThePlayerOncePerRunWhy) {
    Globals g;
    run().load(g);
    const std::string before = read(kSettingsFile);
    // A hook that returns false breaks off the save before the rename, so the stored file keeps
    // its former content.
    storage->setBeforeRenameHook([] { return false; });
    // Two failing saves, with 999 and then 1000 coins: each one prints its console line, but only
    // the first opens an alert.
    for (int purchase = 0; purchase < 2; ++purchase) {
        g.TablaSettings.numMonedas = 999 + purchase;
        lines.clear();
        EXPECT_FALSE(store->saveSettings(g));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("could not save", 0) == 0; }),
                  1);
        EXPECT_EQ(read(kSettingsFile), before);
        const std::string alert = takeAlert();
        if (purchase == 0) {
            EXPECT_EQ(alert.rfind("Progress not saved: ", 0), 0u) << alert;
            EXPECT_NE(alert.find("interrupted before the rename"), std::string::npos) << alert;
        } else {
            EXPECT_EQ(alert, "");
        }
    }
    // The hook is still set, so this save fails too, yet without an alert.
    EXPECT_FALSE(store->saveRate(g));
    EXPECT_EQ(takeAlert(), "") << "the rate prompt's counter is no progress";
}

TEST_F(RecordStoreTest, APartialRecordKeepsItsMembersWithoutRewritingTheFile) {
    const std::string partial = R"({"numMonedas": 1234.5, "mundos": [1, 1], "Ncoche": 2})";
    write(kSettingsFile, partial);
    Globals g;
    run().load(g);
    EXPECT_EQ(g.numMonedas, 1234.5);
    EXPECT_EQ(g.Ncoche, 2);
    EXPECT_EQ(at1(g.mundos, 2), 1);
    // The two stored entries are filled up to the full 11 in memory, while the file keeps its
    // short list.
    EXPECT_EQ(g.mundos.size(), 11u);
    EXPECT_EQ(g.BestTime.size(), 120u);
    EXPECT_EQ(read(kSettingsFile), partial);
}
