#pragma once
/// The advertising and game-services identifiers: settings that ship with the game in
/// "services.json" beside the executable, never written into the code.

#include <filesystem>
#include <map>
#include <string>

namespace startup {

struct ServiceSettings {
    std::string ClaveRewarded;
    std::string AppIdIntersticial;   ///< the pair for this platform
    std::string UnidadIntersticial;
    std::map<std::string, std::string> ids;  ///< leaderboards and achievements by setting name

    /// The identifier of a leaderboard or achievement setting ("MarcadorMundo1", "LogroRapido"...);
    /// empty when the settings do not name it.
    std::string id(const std::string& setting) const;

    /// Reads the file; `ios` picks the iOS pair of interstitial identifiers. A missing or bad file
    /// prints one line and leaves every setting empty (the services then report errors).
    static ServiceSettings load(const std::filesystem::path& file, bool ios);
    /// "services.json" beside the running executable.
    static std::filesystem::path defaultFile();
};

}  // namespace startup
