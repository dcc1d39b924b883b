#pragma once
/// What the race hands the result scene "finish", carried as that scene's parameters.

#include <string>

#include "engine/scene/scene.h"

namespace startup {

struct FinishParams {
    static constexpr const char* kVictoria = "victoria";
    static constexpr const char* kPerdido = "perdido";

    std::string estado;    ///< kVictoria after a win, kPerdido after a loss
    double tiempo = 0;     ///< race time, ms; 0 after a loss
    double distanTot = 0;  ///< course length, content px
    double distanCon = 0;  ///< the car's x when the race hands over, content px

    bool won() const { return estado == kVictoria; }

    /// As scene parameters: `estado`, `tiempo`, `distanTot`, `distanCon`.
    engine::SceneParams toParams() const;
    /// Back from scene parameters; a missing or malformed member is empty or 0 (a loss with time
    /// and distances 0).
    static FinishParams fromParams(const engine::SceneParams& params);
};

}  // namespace startup
