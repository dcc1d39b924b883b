/*
 * Covers the local game services client: signing in, keeping best scores and achievements, and
 * showing the leaderboard panel. Calls to init and login are answered during update, and scores
 * and achievements count only after a sign-in. Records live in a storage folder that is separate
 * for each test, so a second client on the same folder plays the part of a restarted game.
 */
#include "engine/services/game_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

using namespace engine::services;
using engine::storage::Storage;
namespace fs = std::filesystem;

namespace {

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folder.
        m_dir = fs::temp_directory_path() / ("crestline-gs-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier, interrupted run may have left under the same name.
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // init, then login from the init listener, as start-up does.
    static std::vector<GameServicesEvent> signIn(GameServices& client) {
        std::vector<GameServicesEvent> events;
        client.init([&](const GameServicesEvent& e) {
            events.push_back(e);
            if (!e.isError) client.login([&](const GameServicesEvent& l) { events.push_back(l); });
        });
        // The first update delivers the init event, whose listener asks for the login; the second
        // gives that login its turn. After a failed init no login is requested, so only one event
        // comes back.
        client.update();
        client.update();
        return events;
    }

    fs::path m_dir;
};

TEST_F(GameServicesTest, SignsInLocallyWithALoggableEvent) {
    Storage storage(m_dir);
    GameServices client(storage);
    auto events = signIn(client);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].toJson(), (nlohmann::json{{"name", "init"}, {"isError", false}}));
    EXPECT_EQ(events[1].name, "login");
    EXPECT_FALSE(events[1].isError);
    // Only the presence of the player id is checked, not its value.
    EXPECT_TRUE(events[1].toJson().contains("playerId"));
    EXPECT_TRUE(client.isSignedIn());
}

TEST_F(GameServicesTest, AFailedInitSkipsTheSignInAndDropsScores) {
    Storage storage(m_dir);
    GameServices client(storage);
    client.setInitFailure(true);
    auto events = signIn(client);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_FALSE(client.isSignedIn());
    std::vector<GameServicesEvent> login;
    client.login([&](const GameServicesEvent& e) { login.push_back(e); });
    client.update();
    ASSERT_EQ(login.size(), 1u);
    EXPECT_TRUE(login[0].isError);
    // Without a sign-in these calls are dropped silently, so nothing is recorded for the queries
    // below.
    client.submitScore("MarcadorMundo1", 3);
    client.unlockAchievement("LogroRapido");
    EXPECT_FALSE(client.bestScore("MarcadorMundo1"));
    EXPECT_FALSE(client.isUnlocked("LogroRapido"));
}

TEST_F(GameServicesTest, ScoresAndAchievementsSurviveARestart) {
    {
        Storage storage(m_dir);
        GameServices client(storage);
        signIn(client);
        client.submitScore("MarcadorMundo1", 5);
        client.submitScore("MarcadorMundo1", 3);  // lower: the best stays
        client.submitScore("MarcadorMundo2", 12);
        client.unlockAchievement("LogroNivel6Mundo1");
        // Unlocking the same achievement again does no harm.
        client.unlockAchievement("LogroNivel6Mundo1");
    }
    Storage storage(m_dir);
    GameServices client(storage);
    // Read before this client has signed in: saved records can be queried without it, only new
    // ones need it.
    EXPECT_EQ(client.bestScore("MarcadorMundo1"), 5);
    EXPECT_EQ(client.bestScore("MarcadorMundo2"), 12);
    EXPECT_FALSE(client.bestScore("MarcadorMundo3"));
    EXPECT_TRUE(client.isUnlocked("LogroNivel6Mundo1"));
    EXPECT_FALSE(client.isUnlocked("LogroRapido"));
    signIn(client);
    client.submitScore("MarcadorMundo1", 6);
    // A second client sees the 6 while the first is still alive, so a score is stored when it is
    // submitted and not when the client goes away.
    EXPECT_EQ(GameServices(storage).bestScore("MarcadorMundo1"), 6);
}

TEST_F(GameServicesTest, ACorruptRecordIsSetAsideAndTheClientStartsEmpty) {
    // The test writes into the folder before any Storage exists, so it has to create it itself.
    fs::create_directories(m_dir);
    std::ofstream(m_dir / "GameServices.json") << "{ not json";
    Storage storage(m_dir);
    GameServices client(storage);
    // Already true before init: the record is read, and the unreadable file renamed, when the
    // client is constructed.
    EXPECT_TRUE(fs::exists(m_dir / "GameServices.json.corrupt"));
    signIn(client);
    client.unlockAchievement("LogroRapido");
    EXPECT_TRUE(GameServices(storage).isUnlocked("LogroRapido"));
}

TEST_F(GameServicesTest, TheLeaderboardPanelListsTheBestScoresAndCloses) {
    // Keeps the close callback it is given, so the test can close the panel as the player would.
    struct Panel : LeaderboardPresenter {
        std::vector<LeaderboardEntry> boards;
        std::function<void()> close;
        int closed = 0;
        void showLeaderboards(const std::vector<LeaderboardEntry>& b, std::function<void()> c) override {
            boards = b;
            close = std::move(c);
        }
        void closeLeaderboards() override { ++closed; }
    } panel;
    Storage storage(m_dir);
    GameServices client(storage);
    client.setPresenter(&panel);
    signIn(client);
    client.submitScore("MarcadorMundo2", 7);
    client.submitScore("MarcadorMundo1", 20);
    client.showLeaderboards();
    EXPECT_TRUE(client.leaderboardsShown());
    ASSERT_EQ(panel.boards.size(), 2u);
    // Submitted second but listed first, so the entries do not simply follow the order of
    // submission.
    EXPECT_EQ(panel.boards[0].leaderboardId, "MarcadorMundo1");
    EXPECT_EQ(panel.boards[0].bestScore, 20);
    // The callback goes to the client, which clears its shown state and then tells the presenter
    // to close; that call is what the counter records.
    panel.close();
    EXPECT_FALSE(client.leaderboardsShown());
    EXPECT_EQ(panel.closed, 1);
}

}  // namespace
