/*
 * Reads the settings and rate records at the start of a run and writes them back on request, so
 * that play goes on whatever the disk does. load() sends each file through loadOrSetAside(), which
 * turns the storage outcome into an object, or null with or without a reason. From those two
 * values load() picks mending, defaults that are saved at once, or defaults kept only in memory.
 * Both savers go through save(), which prints a failure. One flag, shared by loading and saving,
 * limits the store to a single alert.
 */
#include "startup/record_store.h"

#include "engine/core/console.h"

namespace startup {

namespace {

using engine::console::print;
using engine::storage::LoadStatus;

void printMended(const char* name, const Mending& m) {
    if (m.whole()) return;
    std::string members;
    for (const auto& r : m.repaired) members += (members.empty() ? "" : ", ") + r;
    print(std::string(name) + ": defaults taken for " + members);
}

}  // namespace

RecordStore::RecordStore(engine::storage::Storage& storage, engine::services::Alerts& alerts)
    : m_storage(storage), m_alerts(alerts) {}

// Null with an empty `unreadable` tells load() that it may write defaults; null with a reason
// tells it to leave the file alone. The reason text is the only signal for that second case, and
// it is cleared first because load() reuses one string for both files.
nlohmann::json RecordStore::loadOrSetAside(const char* name, std::string& unreadable) {
    unreadable.clear();
    engine::storage::LoadResult loaded = m_storage.loadRecord(name);
    switch (loaded.status) {
        case LoadStatus::Ok:
            return loaded.record;
        case LoadStatus::Missing:
            break;
        case LoadStatus::Corrupt: {
            const std::filesystem::path aside = m_storage.setAside(name);
            print(std::string(name) + " could not be read (" + loaded.reason + "); " +
                  (aside.empty() ? "left where it is" : "kept as " + aside.filename().string()) +
                  ", starting from the defaults");
            break;
        }
        case LoadStatus::Unreadable:
            unreadable = loaded.reason;
            print((m_storage.folder() / name).string() + " cannot be read (" + loaded.reason +
                  "); it is left as it is and nothing is saved over it in this run");
            break;
    }
    return nullptr;
}

void RecordStore::load(Globals& g) {
    std::string unreadable;
    const nlohmann::json settings = loadOrSetAside(kSettingsFile, unreadable);
    if (!unreadable.empty()) {
        g.adopt(TablaSettingsRecord::defaults());
        // The alert stays short; the console line above names the file.
        tellPlayerOnce("Progress cannot be read",
                       "Saved progress cannot be read (" + unreadable +
                           "). It is left untouched: this game starts afresh and saves nothing.");
    } else if (settings.is_null()) {
        g.adopt(TablaSettingsRecord::defaults());
        // The defaults must be adopted before this call, since it writes whatever the globals
        // hold.
        saveSettings(g);
    } else {
        Mending m;
        g.adopt(settingsFromJson(settings, &m));
        printMended(kSettingsFile, m);
    }

    const nlohmann::json rate = loadOrSetAside(kRateFile, unreadable);
    if (!unreadable.empty() || rate.is_null()) {
        g.TablaRate = TablaRateRecord{};
        // Both cases take defaults in memory, but they are written only when no unreadable file is
        // in the way.
        if (unreadable.empty()) saveRate(g);
    } else {
        Mending m;
        g.TablaRate = rateFromJson(rate, &m);
        printMended(kRateFile, m);
    }
}

bool RecordStore::save(const char* name, const nlohmann::json& record) {
    if (m_storage.saveRecord(name, record)) return true;
    print(std::string("could not save ") + name + " (" + m_storage.lastError() +
          "); the stored file is unchanged");
    return false;
}

bool RecordStore::saveSettings(const Globals& g) {
    if (save(kSettingsFile, toJson(g.TablaSettings))) return true;
    tellPlayerOnce("Progress not saved",
                   "Progress cannot be saved (" + m_storage.lastError() +
                       "). Play on, but what you win now is lost when the game closes.");
    return false;
}

bool RecordStore::saveRate(const Globals& g) {
    return save(kRateFile, toJson(g.TablaRate));
}

void RecordStore::tellPlayerOnce(const std::string& title, const std::string& message) {
    // An alert raised by load() uses this up too, so a later failed save in the same run reaches
    // the console only.
    if (m_playerTold) return;
    m_playerTold = true;
    m_alerts.showAlert(title, message, {"OK"}, nullptr);
}

}  // namespace startup
