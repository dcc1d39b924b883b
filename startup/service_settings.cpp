/*
 * Loads the service identifiers from a JSON file into fixed fields and a map searched by name.
 * Absent or wrongly typed values become empty strings, so callers test for empty and need no error
 * handling.
 */
#include "startup/service_settings.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/console.h"

namespace startup {

std::string ServiceSettings::id(const std::string& setting) const {
    auto it = ids.find(setting);
    return it == ids.end() ? std::string() : it->second;
}

ServiceSettings ServiceSettings::load(const std::filesystem::path& file, bool ios) {
    ServiceSettings s;
    std::ifstream in(file);
    // With exceptions turned off, malformed text gives a discarded value, which then fails the
    // is_object() test.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || !j.is_object()) {
        engine::console::print("service settings: cannot read " + file.string());
        return s;
    }
    auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : std::string(); };
    auto pair = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_object() ? text(it->value(ios ? "ios" : "other", nlohmann::json()))
                                                : std::string();
    };
    s.ClaveRewarded = text(j.value("ClaveRewarded", nlohmann::json()));
    s.AppIdIntersticial = pair("AppIdIntersticial");
    s.UnidadIntersticial = pair("UnidadIntersticial");
    // Only top-level strings enter the map; the per-platform pairs are objects and are passed
    // over.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it->is_string() && it.key() != "ClaveRewarded") s.ids[it.key()] = it->get<std::string>();
    return s;
}

std::filesystem::path ServiceSettings::defaultFile() {
    char* base = SDL_GetBasePath();
    // SDL may return null, which leaves a path relative to the working directory. The text is
    // copied before its buffer is freed.
    std::filesystem::path dir = base ? base : "";
    SDL_free(base);
    return dir / "services.json";
}

}  // namespace startup
