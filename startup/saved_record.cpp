/*
 * Turns the two records into JSON and back, so that a damaged or incomplete object still yields
 * values within the game's ranges. Reading starts from a record full of defaults; a Reader then
 * replaces a member only with what passes its type and range tests, and notes the key in the
 * Mending when something fails. Members it does not recognise travel in `unknown`, and toJson()
 * lays the known ones over them, so loading and then saving keeps them.
 */
#include "startup/saved_record.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace startup {

using nlohmann::json;

// The list lengths chosen here are also the lengths to which settingsFromJson() pads short lists.
// No list may be empty, because Reader::numbers() falls back on the last default entry.
TablaSettingsRecord TablaSettingsRecord::defaults() {
    TablaSettingsRecord r;
    auto firstOnly = [](size_t n) {
        std::vector<int> v(n, 0);
        v[0] = 1;
        return v;
    };
    r.mundos = firstOnly(11);
    r.coches = firstOnly(11);
    r.CocheHUE.assign(11, 0);
    r.niveles.assign(8, 1);
    r.motores = firstOnly(11);
    r.suspensiones = firstOnly(11);
    r.tires = firstOnly(11);
    // Six blocks of twenty, in the order (world - 1) * 20 + level. In each block level 1 gets
    // 100000 ms and level 20 gets 290000 ms.
    for (int block = 0; block < 6; ++block)
        for (int level = 1; level <= 20; ++level) r.BestTime.push_back(90000 + 10000 * level);
    return r;
}

namespace {

// Whole numbers are written as JSON integers, so a record written here reads like the one loaded.
json number(double v) {
    // The bound lies just under 2^53, up to which a double holds every whole number exactly, and
    // well inside long long, so the cast loses nothing: 3.0 is written as 3, while 0.4 stays 0.4.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}

template <class T>
json list(const std::vector<T>& v) {
    json a = json::array();
    for (const T& x : v) a.push_back(number(static_cast<double>(x)));
    return a;
}

// Reads the members of one object into variables that already hold their defaults, so a rejected
// member needs no action beyond noting its key. It keeps a reference to the JSON and a pointer to
// the Mending, and both must outlive it.
class Reader {
public:
    Reader(const json& j, Mending* m) : m_j(j), m_mending(m) {}

    void boolean(const char* key, bool& out) {
        auto it = find(key);
        if (it && it->is_boolean())
            out = it->get<bool>();
        else
            repaired(key);
    }

    void real(const char* key, double& out, double lo, double hi) {
        auto it = find(key);
        if (it && it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= lo &&
            it->get<double>() <= hi)
            out = it->get<double>();
        else
            repaired(key);
    }

    void whole(const char* key, int& out, int lo, int hi) {
        auto it = find(key);
        // The range is tested on the double, before the cast, so the conversion to int cannot
        // overflow.
        if (it && isWhole(*it) && it->get<double>() >= lo && it->get<double>() <= hi)
            out = static_cast<int>(it->get<double>());
        else
            repaired(key);
    }

    /// An entry that is not a number the game can make (`usable` of its value and 1-based
    /// entry number) takes the default's entry, and so do missing ones: one bad entry does not
    /// cost the others. Beyond the default's length the default's last entry stands in.
    template <class T>
    void numbers(const char* key, std::vector<T>& inOut, const std::function<bool(double, int)>& usable) {
        auto it = find(key);
        if (!it || !it->is_array()) return repaired(key);
        std::vector<T> v;
        bool mended = false;
        // With eight default entries of 1, a stored niveles of [3, 99] keeps the 3, replaces 99
        // with 1 because it is above 21, and is then padded with six more 1s.
        for (const json& e : *it) {
            const std::size_t i = v.size();
            // The type test has to come first, as get<double>() throws on a string or null.
            const bool ok = (std::is_integral_v<T> ? isWhole(e) : e.is_number()) &&
                            std::isfinite(e.get<double>()) &&
                            usable(e.get<double>(), static_cast<int>(i) + 1);
            mended = mended || !ok;
            // The index is clamped because a stored list may be longer than the default one;
            // usable extra entries are kept, not cut off.
            v.push_back(ok ? static_cast<T>(e.get<double>()) : inOut[std::min(i, inOut.size() - 1)]);
        }
        if (v.size() < inOut.size()) {
            v.insert(v.end(), inOut.begin() + static_cast<long>(v.size()), inOut.end());
            mended = true;
        }
        // The key is noted once per list, however many entries were replaced or added.
        if (mended) repaired(key);
        inOut = std::move(v);
    }

    json unknown(const std::set<std::string>& known) const {
        json rest = json::object();
        if (m_j.is_object())
            for (auto it = m_j.begin(); it != m_j.end(); ++it)
                if (!known.count(it.key())) rest[it.key()] = it.value();
        return rest;
    }

private:
    const json* find(const char* key) const {
        if (!m_j.is_object()) return nullptr;
        auto it = m_j.find(key);
        return it == m_j.end() ? nullptr : &*it;
    }
    static bool isWhole(const json& e) {
        if (!e.is_number()) return false;
        const double d = e.get<double>();
        // Below 2e9 the value fits an int. NaN fails the equality and infinity fails the bound.
        return d == std::floor(d) && std::fabs(d) < 2e9;
    }
    void repaired(const char* key) {
        // Without a Mending the defaults still stand in; only the report is dropped.
        if (m_mending) m_mending->repaired.emplace_back(key);
    }

    const json& m_j;
    Mending* m_mending;
};

}  // namespace

json toJson(const TablaSettingsRecord& r) {
    // Starting from the unknown members lets the assignments below win if a name occurs in both.
    json j = r.unknown.is_object() ? r.unknown : json::object();
    j["soundOn"] = r.soundOn;
    j["musiOn"] = r.musiOn;
    j["numMonedas"] = number(r.numMonedas);
    j["mundos"] = list(r.mundos);
    j["Ncoche"] = r.Ncoche;
    j["coches"] = list(r.coches);
    j["CocheHUE"] = list(r.CocheHUE);
    j["niveles"] = list(r.niveles);
    j["motores"] = list(r.motores);
    j["suspensiones"] = list(r.suspensiones);
    j["tires"] = list(r.tires);
    j["MuestraFacebook"] = r.MuestraFacebook;
    j["MuestraTienda"] = r.MuestraTienda;
    j["MuestraRateit"] = r.MuestraRateit;
    j["conAnuncios"] = r.conAnuncios;
    j["BestTime"] = list(r.BestTime);
    return j;
}

namespace {

// What the game can make of each value; anything else is taken for damage, not kept.
bool flag(double v, int n) {
    // A stored 0 in entry 1 fails here and so takes the default's 1.
    return n == 1 ? v == 1 : v == 0 || v == 1;
}  // world 1 and car 1 come owned
bool anyFinite(double, int) {
    return true;
}
bool levelReached(double v, int) {
    return v >= 1 && v <= 21;
}
bool upgradeLevel(double v, int) {
    return v >= 0 && v <= 5;
}
bool raceTime(double v, int) {
    return v > 0;
}

}  // namespace

TablaSettingsRecord settingsFromJson(const json& j, Mending* mending) {
    TablaSettingsRecord r = TablaSettingsRecord::defaults();
    Reader in(j, mending);
    in.boolean("soundOn", r.soundOn);
    in.boolean("musiOn", r.musiOn);
    in.real("numMonedas", r.numMonedas, 0, kMaxCoins);
    in.numbers("mundos", r.mundos, flag);
    in.whole("Ncoche", r.Ncoche, 1, 6);  // a car that does not exist cannot be raced or shown
    in.numbers("coches", r.coches, flag);
    in.numbers("CocheHUE", r.CocheHUE, anyFinite);
    in.numbers("niveles", r.niveles, levelReached);
    in.numbers("motores", r.motores, upgradeLevel);
    in.numbers("suspensiones", r.suspensiones, upgradeLevel);
    in.numbers("tires", r.tires, upgradeLevel);
    in.boolean("MuestraFacebook", r.MuestraFacebook);
    in.boolean("MuestraTienda", r.MuestraTienda);
    in.boolean("MuestraRateit", r.MuestraRateit);
    in.boolean("conAnuncios", r.conAnuncios);
    in.numbers("BestTime", r.BestTime, raceTime);
    // A name in this set is left out of `unknown`, so it needs its own line in toJson(), or the
    // next save would drop it. Keep the set in step with the reads above when adding a member.
    r.unknown = in.unknown({"soundOn", "musiOn", "numMonedas", "mundos", "Ncoche", "coches", "CocheHUE",
                            "niveles", "motores", "suspensiones", "tires", "MuestraFacebook", "MuestraTienda",
                            "MuestraRateit", "conAnuncios", "BestTime"});
    return r;
}

json toJson(const TablaRateRecord& r) {
    json j = r.unknown.is_object() ? r.unknown : json::object();
    j["NumInvitados"] = number(r.NumInvitados);
    return j;
}

TablaRateRecord rateFromJson(const json& j, Mending* mending) {
    TablaRateRecord r;
    Reader in(j, mending);
    in.real("NumInvitados", r.NumInvitados, 0, 1e9);
    r.unknown = in.unknown({"NumInvitados"});
    return r;
}

}  // namespace startup
