/*
 * Keeps scores and achievements in one JSON record, read at construction and written again when a
 * submission changes it. Sign-in state decides whether submissions are taken, and it needs a
 * successful init() before login(). Both calls change the state at once but only queue their
 * events, which reach the listeners in the next update().
 */
#include "engine/services/game_services.h"

#include <cstdio>

#include "engine/core/console.h"

namespace engine::services {

namespace {

constexpr const char* kPlayerId = "local-player";
constexpr const char* kAlias = "Player";

// As the console prints numbers: whole ones without a fraction.
std::string number(double v) {
    // Room enough for the longest result, a sign, 14 digits, a point and an exponent. 1200.0
    // prints as 1200 and 12.5 as 12.5.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

}  // namespace

nlohmann::json GameServicesEvent::toJson() const {
    nlohmann::json j = {{"name", name}, {"isError", isError}};
    if (isError) j["errorMessage"] = errorMessage;
    if (!playerId.empty()) j["playerId"] = playerId;
    if (!alias.empty()) j["alias"] = alias;
    return j;
}

GameServices::GameServices(storage::Storage& storage, std::string fileName)
    : m_storage(storage), m_fileName(std::move(fileName)) {
    load();
}

void GameServices::load() {
    // Both sections exist before anything is read, so the other methods can index them whichever
    // way this one returns.
    m_record = {{"leaderboards", nlohmann::json::object()}, {"achievements", nlohmann::json::object()}};
    storage::LoadResult loaded = m_storage.loadRecord(m_fileName);
    if (loaded.status == storage::LoadStatus::Corrupt) {
        // Tries to move the damaged file away, so that the next save() does not replace its
        // content.
        m_storage.setAside(m_fileName);
        return;
    }
    if (loaded.status != storage::LoadStatus::Ok) return;
    // Take what has the right shape; anything else a foreign file holds is dropped.
    for (const char* key : {"leaderboards", "achievements"}) {
        auto it = loaded.record.find(key);
        if (it == loaded.record.end() || !it->is_object()) continue;
        // The first letter of the key tells the sections apart: leaderboards take numbers,
        // achievements take booleans. A score of 10 is kept, while the string "10" is skipped
        // without losing its neighbours.
        for (auto& [id, value] : it->items())
            if ((key[0] == 'l' && value.is_number()) || (key[0] == 'a' && value.is_boolean()))
                m_record[key][id] = value;
    }
}

void GameServices::save() {
    if (!m_storage.saveRecord(m_fileName, m_record)) console::print("gameServices: progress not saved");
}

void GameServices::init(GameServicesListener listener) {
    m_initialised = !m_initFails;
    // A failed init also ends an earlier sign-in, so submissions stop until init and login succeed
    // again.
    if (!m_initialised) m_signedIn = false;
    GameServicesEvent e{"init", !m_initialised, m_initialised ? "" : "the game services are not available"};
    m_pending.push_back({std::move(listener), std::move(e)});
}

void GameServices::login(GameServicesListener listener) {
    GameServicesEvent e{"login", !m_initialised, m_initialised ? "" : "not initialised"};
    if (m_initialised) {
        m_signedIn = true;
        e.playerId = kPlayerId;
        e.alias = kAlias;
    }
    m_pending.push_back({std::move(listener), std::move(e)});
}

void GameServices::submitScore(const std::string& leaderboardId, double score) {
    if (!m_signedIn) {
        console::print("gameServices: not signed in, score for " + leaderboardId + " dropped");
        return;
    }
    console::print("gameServices: score " + number(score) + " to " + leaderboardId);
    auto& boards = m_record["leaderboards"];
    // Only a higher score is written: with a best of 300, submitting 250 or 300 leaves the file
    // alone and 301 replaces it.
    if (boards.contains(leaderboardId) && boards[leaderboardId].get<double>() >= score) return;
    boards[leaderboardId] = score;
    save();
}

void GameServices::unlockAchievement(const std::string& achievementId) {
    if (!m_signedIn) {
        console::print("gameServices: not signed in, achievement " + achievementId + " dropped");
        return;
    }
    console::print("gameServices: achievement " + achievementId);
    auto& achievements = m_record["achievements"];
    if (achievements.contains(achievementId)) return;
    achievements[achievementId] = true;
    save();
}

void GameServices::showLeaderboards() {
    std::vector<LeaderboardEntry> boards;
    // A json object iterates in key order, so the panel is sorted by leaderboard id and not by
    // title.
    for (auto& [id, best] : m_record["leaderboards"].items()) {
        const auto title = m_titles.find(id);
        boards.push_back({id, best.get<double>(), title == m_titles.end() ? "" : title->second});
    }
    // Set before the presenter is called, so a close callback that runs at once finds the panel
    // open.
    m_panelOpen = true;
    if (m_presenter) m_presenter->showLeaderboards(boards, [this] { closeLeaderboards(); });
}

void GameServices::closeLeaderboards() {
    if (!m_panelOpen) return;
    // Cleared first, so a presenter that calls the close function again from its own closing stops
    // at the check above.
    m_panelOpen = false;
    if (m_presenter) m_presenter->closeLeaderboards();
}

std::optional<double> GameServices::bestScore(const std::string& leaderboardId) const {
    const auto& boards = m_record["leaderboards"];
    if (!boards.contains(leaderboardId)) return std::nullopt;
    return boards[leaderboardId].get<double>();
}

bool GameServices::isUnlocked(const std::string& achievementId) const {
    return m_record["achievements"].contains(achievementId);
}

void GameServices::update() {
    std::vector<Pending> events;
    // The queue is emptied before any listener runs. A listener that calls login() from its init
    // event adds to the new queue, which leaves this loop undisturbed and is delivered by the next
    // update().
    events.swap(m_pending);
    for (Pending& p : events)
        if (p.listener) p.listener(p.event);
}

}  // namespace engine::services
