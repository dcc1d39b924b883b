#pragma once
/// Loading and saving the two records. Every writer of progress or settings saves through the
/// one RecordStore of the run after updating the record; nothing else writes the files.

#include <string>

#include "engine/services/alerts.h"
#include "engine/storage/storage.h"
#include "startup/globals.h"

namespace startup {

class RecordStore {
public:
    /// Both must outlive the store.
    RecordStore(engine::storage::Storage& storage, engine::services::Alerts& alerts);

    /// Loads "TablaSettings.json" into the globals, or makes and saves its defaults when there is
    /// none. A file that is not a record is set aside ("TablaSettings.json.corrupt", numbered
    /// when taken) and replaced by saved defaults; a record lacking members, or holding values
    /// the game never makes, keeps what is usable and takes defaults for the rest, one console
    /// line naming them. A file that cannot be read at all is left as it is: play goes on from
    /// the defaults in memory, nothing is saved over it, and the player is told. Then
    /// "TablaRate.json" the same way, without telling the player.
    void load(Globals& g);

    /// Writes the whole record as it stands in memory. A failed write leaves the old file whole
    /// and prints one console line; the first failure of the run also tells the player, with
    /// the reason, that progress cannot be saved. Play goes on either way.
    bool saveSettings(const Globals& g);
    /// The same for "TablaRate.json", which only prints.
    bool saveRate(const Globals& g);

    engine::storage::Storage& storage() { return m_storage; }

private:
    /// The stored object, or null when the defaults must be made; `unreadable` says why when the
    /// file is there but could not be read, and is empty otherwise.
    nlohmann::json loadOrSetAside(const char* name, std::string& unreadable);
    bool save(const char* name, const nlohmann::json& record);
    void tellPlayerOnce(const std::string& title, const std::string& message);

    engine::storage::Storage& m_storage;
    engine::services::Alerts& m_alerts;
    bool m_playerTold = false;
};

}  // namespace startup
