#include "startup/record_store.h"

#include <string>

#include "engine/core/console.h"

namespace startup {

namespace {

using engine::storage::LoadStatus;
using engine::storage::Storage;

// The stored object, or null when the defaults must be made (and saved).
nlohmann::json loadOrSetAside(Storage& storage, const char* name) {
    engine::storage::LoadResult loaded = storage.loadRecord(name);
    if (loaded.status == LoadStatus::Ok) return loaded.record;
    if (loaded.status == LoadStatus::Corrupt) {
        storage.setAside(name);
        engine::console::print(std::string(name) + " could not be read; kept as " + name +
                               ".corrupt, starting from the defaults");
    }
    return nullptr;
}

void printMended(const char* name, const Mending& m) {
    if (m.whole()) return;
    std::string members;
    for (const auto& r : m.repaired) members += (members.empty() ? "" : ", ") + r;
    engine::console::print(std::string(name) + ": defaults taken for " + members);
}

bool save(Storage& storage, const char* name, const nlohmann::json& record) {
    if (storage.saveRecord(name, record)) return true;
    engine::console::print(std::string("could not save ") + name + " (" + storage.lastError() +
                           "); the stored file is unchanged");
    return false;
}

}  // namespace

void loadRecords(Globals& g, Storage& storage) {
    const nlohmann::json settings = loadOrSetAside(storage, kSettingsFile);
    if (settings.is_null()) {
        g.adopt(TablaSettingsRecord::defaults());
        saveTablaSettings(g, storage);
    } else {
        Mending m;
        g.adopt(settingsFromJson(settings, &m));
        printMended(kSettingsFile, m);
    }

    const nlohmann::json rate = loadOrSetAside(storage, kRateFile);
    if (rate.is_null()) {
        g.TablaRate = TablaRateRecord{};
        saveTablaRate(g, storage);
    } else {
        Mending m;
        g.TablaRate = rateFromJson(rate, &m);
        printMended(kRateFile, m);
    }
}

bool saveTablaSettings(const Globals& g, Storage& storage) { return save(storage, kSettingsFile, toJson(g.TablaSettings)); }

bool saveTablaRate(const Globals& g, Storage& storage) { return save(storage, kRateFile, toJson(g.TablaRate)); }

}  // namespace startup
