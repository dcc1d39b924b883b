#pragma once
/// The advertising and game-services identifiers and the store addresses: settings that ship
/// with the game in "services.json" beside the executable, never written into the code.

#include <filesystem>
#include <map>
#include <string>

namespace startup {

struct ServiceSettings {
    std::string ClaveRewarded;
    std::string AppIdIntersticial;  ///< the pair for this platform
    std::string UnidadIntersticial;
    /// Leaderboards, achievements and store settings by setting name: "TiendaApp" (the app's iOS
    /// store page), "TiendaDesarrollador" (the maker's iOS developer page), "EditorTienda" (the
    /// maker's publisher name, searched in the Android store).
    std::map<std::string, std::string> ids;

    /// The value of a leaderboard, achievement or store setting ("MarcadorMundo1", "TiendaApp"...);
    /// empty when the settings do not name it.
    std::string id(const std::string& setting) const;

    /// Reads the file; `ios` picks the iOS pair of interstitial identifiers. A missing or bad file
    /// prints one line and leaves every setting empty (the services then report errors).
    static ServiceSettings load(const std::filesystem::path& file, bool ios);
    /// "services.json" beside the running executable.
    static std::filesystem::path defaultFile();
};

}  // namespace startup
