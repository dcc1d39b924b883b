#pragma once
/// A particle emitter definition in Particle Designer's JSON format, as the game's ".json" files
/// hold them.
///
/// Units and conventions are Particle Designer's own: angles in degrees counter-clockwise from +x
/// with y pointing UP (90 emits straight up the screen), gravity likewise y up (gravityy below 0
/// pulls down the screen); times in seconds; sizes, speeds and position variances in content px
/// (per second, per second squared); colours 0..1. A "Variance" value spreads its base value
/// evenly by up to plus or minus itself.

#include "engine/display/color.h"
#include "engine/display/display_object.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace engine {

struct EmitterDefinition {
    enum class Type { Gravity, Radial };

    Type emitterType = Type::Gravity;  ///< "emitterType": 0 gravity, 1 radial
    int maxParticles = 0;
    double particleLifespan = 0, particleLifespanVariance = 0;  ///< s
    double duration = -1;  ///< s of emission after start(); below 0 runs until stopped

    /// Where particles are born, around the emitter's own position (sourcePositionx/y are not
    /// read: the emitter's display position places it).
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;

    double angle = 0, angleVariance = 0;  ///< degrees, counter-clockwise, y up
    // Gravity mode.
    double speed = 0, speedVariance = 0;                             ///< px/s
    double gravityx = 0, gravityy = 0;                               ///< px/s², y up
    double radialAcceleration = 0, radialAccelVariance = 0;          ///< px/s², away from the emitter
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;  ///< px/s², counter-clockwise
    // Radial mode: a particle circles the emitter from maxRadius in to minRadius over its life.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;  ///< px
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;  ///< degrees/s, counter-clockwise

    /// Diameters in px: the longer side of the particle's quad, which keeps its texture's shape. A
    /// finish size below 0 keeps the start size.
    double startParticleSize = 0, startParticleSizeVariance = 0;
    double finishParticleSize = 0, finishParticleSizeVariance = 0;
    /// A particle's own turn from the start to the end of its life: degrees, counter-clockwise on
    /// screen like the definition's other angles (not clockwise as display objects turn).
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;

    Color startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};

    int blendFuncSource = 770, blendFuncDestination = 771;  ///< OpenGL blend factors
    /// A PNG at the asset root (any embedded textureImageData is not used).
    std::string textureFileName;

    /// Particles born per second: maxParticles / particleLifespan (0 for no lifespan).
    double emissionRate() const;
    /// Additive for 770/1 and 1/1, normal alpha blending for anything else.
    BlendMode blendMode() const;

    /// Reads a definition from a parsed JSON object; missing keys read as 0 (duration as -1).
    /// nullopt, with the reason in `error`, when it is not an object or a key has the wrong type.
    static std::optional<EmitterDefinition> fromJson(const nlohmann::json& json,
                                                     std::string* error = nullptr);
};

}  // namespace engine
