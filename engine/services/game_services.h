#pragma once
/// The game-services client, simulated locally: signing in always succeeds on this machine (a
/// test setting makes initialisation fail), submitted scores and unlocked achievements are kept
/// in a JSON record in the app's storage, so they survive a restart, and the leaderboards show
/// as a simple panel over the game through a LeaderboardPresenter.
///
/// Like a real client it answers init and login with events from update(), which the frame loop
/// calls every frame, and it takes scores and achievements only while signed in.
/// Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/storage.h"

namespace engine::services {

struct GameServicesEvent {
    std::string name;  ///< "init" or "login"
    bool isError = false;
    std::string errorMessage;  ///< when isError
    std::string playerId;      ///< login, when signed in
    std::string alias;         ///< login, when signed in
    /// The event as the game logs it: name, isError, then the fields that apply.
    nlohmann::json toJson() const;
};

using GameServicesListener = std::function<void(const GameServicesEvent&)>;

struct LeaderboardEntry {
    std::string leaderboardId;
    double bestScore = 0;
    std::string title;  ///< the name the game gave the leaderboard; empty when none
};

/// Implemented by the display: a panel over the game listing the player's best scores, with a
/// way to close it that calls the given function.
class LeaderboardPresenter {
public:
    virtual ~LeaderboardPresenter() = default;
    virtual void showLeaderboards(const std::vector<LeaderboardEntry>& boards,
                                  std::function<void()> close) = 0;
    virtual void closeLeaderboards() = 0;
};

class GameServices {
public:
    /// Reads what earlier runs kept in the record fileName of the storage (a corrupt record is
    /// set aside and the client starts empty). The storage must outlive the client.
    explicit GameServices(storage::Storage& storage, std::string fileName = "GameServices.json");

    /// An "init" event follows; an error when setInitFailure(true).
    void init(GameServicesListener listener);
    /// A "login" event follows: signed in as the local player, or an error before a successful
    /// init. Signing in again while signed in succeeds again.
    void login(GameServicesListener listener);
    bool isSignedIn() const { return m_signedIn; }

    /// Keeps the best (highest) score of the leaderboard and saves. Ignored when not signed in.
    void submitScore(const std::string& leaderboardId, double score);
    /// Marks the achievement unlocked and saves; unlocking it again changes nothing. Ignored
    /// when not signed in.
    void unlockAchievement(const std::string& achievementId);

    /// The name a leaderboard goes by on the panel (a provider's console names them).
    void setLeaderboardTitle(const std::string& leaderboardId, std::string title) {
        m_titles[leaderboardId] = std::move(title);
    }
    /// Opens the panel of every leaderboard with a score, in name order.
    void showLeaderboards();
    void closeLeaderboards();
    bool leaderboardsShown() const { return m_panelOpen; }

    std::optional<double> bestScore(const std::string& leaderboardId) const;
    bool isUnlocked(const std::string& achievementId) const;

    /// Delivers the events of init and login; once per frame.
    void update();

    void setPresenter(LeaderboardPresenter* presenter) { m_presenter = presenter; }
    /// For tests: initialisation reports an error.
    void setInitFailure(bool fail) { m_initFails = fail; }

private:
    void load();
    void save();

    storage::Storage& m_storage;
    std::string m_fileName;
    nlohmann::json m_record;  ///< {"leaderboards": {id: best}, "achievements": {id: true}}
    bool m_initialised = false;
    bool m_signedIn = false;
    bool m_initFails = false;
    bool m_panelOpen = false;
    std::map<std::string, std::string> m_titles;
    LeaderboardPresenter* m_presenter = nullptr;
    struct Pending {
        GameServicesListener listener;
        GameServicesEvent event;
    };
    std::vector<Pending> m_pending;
};

}  // namespace engine::services
