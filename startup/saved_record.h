#pragma once
/// The saved progress and settings record "TablaSettings.json" and the rate-prompt record
/// "TablaRate.json", with their defaults and their JSON form.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace startup {

inline constexpr const char* kSettingsFile = "TablaSettings.json";
inline constexpr const char* kRateFile = "TablaRate.json";
/// The largest coin balance a record may hold; more is taken for damage.
inline constexpr double kMaxCoins = 1e12;

/// Lists count from 1 in the game: entry n is element n - 1 (use at1()).
struct TablaSettingsRecord {
    bool soundOn = true;
    bool musiOn = true;
    double numMonedas = 0;    ///< may carry a fraction (distance rewards come in 0.2 coin steps)
    std::vector<int> mundos;  ///< 11 world flags, 1 = unlocked
    int Ncoche = 1;
    std::vector<int> coches;        ///< 11 car-owned flags
    std::vector<double> CocheHUE;   ///< 11 paint hues in degrees
    std::vector<int> niveles;       ///< 8 highest unlocked levels; 21 = all twenty won
    std::vector<int> motores;       ///< 11 engine upgrade levels 0..5
    std::vector<int> suspensiones;  ///< 11 suspension upgrade levels 0..5
    std::vector<int> tires;         ///< 11 tyre upgrade levels 0..5
    bool MuestraFacebook = true;
    bool MuestraTienda = false;
    bool MuestraRateit = false;
    bool conAnuncios = true;
    std::vector<double> BestTime;  ///< 120 best times in ms, entry (world - 1) * 20 + level
    /// Members this build does not know, kept so a save does not drop them.
    nlohmann::json unknown = nlohmann::json::object();

    static TablaSettingsRecord defaults();
};

struct TablaRateRecord {
    double NumInvitados = 0;
    nlohmann::json unknown = nlohmann::json::object();
};

/// How a stored object was read: whole, or mended where members were missing or unusable.
struct Mending {
    std::vector<std::string> repaired;  ///< members taken (wholly or partly) from the defaults
    bool whole() const { return repaired.empty(); }
};

nlohmann::json toJson(const TablaSettingsRecord& r);
/// Every member that is present and usable is kept as it is; only what is missing, of the wrong
/// type or a value the game never makes comes from the defaults (list by list entry), and short
/// lists are padded from them. Usable: a balance from 0 to kMaxCoins, flags 0 or 1 (world 1 and
/// car 1 always 1), levels 1..21, upgrade levels 0..5, best times above 0, finite hues, a car
/// 1..6; so what the screens index and show is always in range.
TablaSettingsRecord settingsFromJson(const nlohmann::json& j, Mending* mending = nullptr);

nlohmann::json toJson(const TablaRateRecord& r);
TablaRateRecord rateFromJson(const nlohmann::json& j, Mending* mending = nullptr);

/// The 1-based entry n of a game list; throws std::out_of_range outside 1..size.
template <class T>
T& at1(std::vector<T>& list, int n) {
    return list.at(static_cast<size_t>(n - 1));
}
template <class T>
const T& at1(const std::vector<T>& list, int n) {
    return list.at(static_cast<size_t>(n - 1));
}

}  // namespace startup
