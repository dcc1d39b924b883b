// Fuzz target: the saved record's loader, from a file's bytes to the game's values and back.
// Whatever the bytes, a record comes back Ok or Corrupt; what the game takes from it is within
// the values it can make, and what it would save loads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/storage.h"
#include "startup/saved_record.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

template <class T>
void within(const std::vector<T>& list, std::size_t length, double lo, double hi) {
    check(list.size() >= length);
    for (const T& v : list) check(v >= lo && v <= hi);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::storage::LoadStatus;
    const engine::storage::LoadResult loaded =
        engine::storage::parseRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    check(loaded.status == LoadStatus::Ok || loaded.status == LoadStatus::Corrupt);
    if (loaded.status != LoadStatus::Ok) return 0;

    const startup::TablaSettingsRecord r = startup::settingsFromJson(loaded.record);
    check(r.numMonedas >= 0 && r.numMonedas <= startup::kMaxCoins);
    check(r.Ncoche >= 1 && r.Ncoche <= 6);
    within(r.mundos, 11, 0, 1);
    within(r.coches, 11, 0, 1);
    within(r.niveles, 8, 1, 21);
    within(r.motores, 11, 0, 5);
    within(r.suspensiones, 11, 0, 5);
    within(r.tires, 11, 0, 5);
    within(r.BestTime, 120, 1e-300, 1e308);
    within(r.CocheHUE, 11, -1e308, 1e308);
    startup::rateFromJson(loaded.record);

    // What a save would write: unless it is too large to be saved, it loads back whole.
    const std::string saved = engine::storage::prettyJson(startup::toJson(r));
    if (saved.size() > engine::storage::kMaxRecordBytes) return 0;
    const engine::storage::LoadResult back = engine::storage::parseRecord(saved);
    check(back.status == LoadStatus::Ok);
    startup::Mending m;
    check(startup::toJson(startup::settingsFromJson(back.record, &m)) == startup::toJson(r));
    check(m.whole());
    return 0;
}
