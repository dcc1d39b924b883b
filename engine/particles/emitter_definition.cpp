/*
 * Turns a parsed JSON object into an EmitterDefinition and derives the emission rate and blend
 * mode from its fields. fromJson() starts from the defaults and passes each key through the read
 * helpers, which write to a field only when a usable value is there and throw on a wrong type. One
 * try block around them turns a throw into nullopt, so a caller gets a complete definition or
 * none. Negative numbers are taken as they come, so code that uses the fields has to allow for
 * them.
 */
#include "engine/particles/emitter_definition.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Reads a number; a missing key leaves the default, a key of another type throws.
void read(const nlohmann::json& j, const char* key, double& out) {
    auto it = j.find(key);
    // An explicit null counts as missing, so `out` keeps what it held before.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    out = it->get<double>();
}

// Goes through the double overload, so 770.0 is accepted for a whole number and a fraction is cut
// off: 99.9 reads as 99.
void read(const nlohmann::json& j, const char* key, int& out) {
    double v = out;
    read(j, key, v);
    // Converting a double outside int's range is undefined, so it is clamped first: 5e9 becomes
    // 1000000000.
    out = static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// Particle Designer writes the short spelling; some exporters write it out in full.
void readEither(const nlohmann::json& j, const char* key, const char* alternative, double& out) {
    // The long spelling is read first so that the short one wins when both are present; if the
    // short one is missing, the second read leaves the long one's value alone.
    read(j, alternative, out);
    read(j, key, out);
}

void readColor(const nlohmann::json& j, const std::string& prefix, Color& out) {
    read(j, (prefix + "Red").c_str(), out.r);
    read(j, (prefix + "Green").c_str(), out.g);
    read(j, (prefix + "Blue").c_str(), out.b);
    read(j, (prefix + "Alpha").c_str(), out.a);
}

}  // namespace

double EmitterDefinition::emissionRate() const {
    // 100 particles that live 2 s give 50 per second. The guard avoids a division by zero, and the
    // 0 it returns makes the emitter skip emission.
    return particleLifespan > 0 && maxParticles > 0 ? maxParticles / particleLifespan : 0;
}

BlendMode EmitterDefinition::blendMode() const {
    const bool additive = blendFuncDestination == 1 && (blendFuncSource == 770 || blendFuncSource == 1);
    return additive ? BlendMode::Add : BlendMode::Normal;
}

std::optional<EmitterDefinition> EmitterDefinition::fromJson(const nlohmann::json& j, std::string* error) {
    // find() on an array or a number just returns end(), so without this check such input would
    // pass as a definition full of defaults.
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    EmitterDefinition d;
    try {
        int type = 0;
        read(j, "emitterType", type);
        // Any number other than 1 selects gravity; only a value that is not a number is an error.
        d.emitterType = type == 1 ? Type::Radial : Type::Gravity;
        read(j, "maxParticles", d.maxParticles);
        read(j, "particleLifespan", d.particleLifespan);
        read(j, "particleLifespanVariance", d.particleLifespanVariance);
        read(j, "duration", d.duration);
        read(j, "sourcePositionVariancex", d.sourcePositionVariancex);
        read(j, "sourcePositionVariancey", d.sourcePositionVariancey);
        read(j, "angle", d.angle);
        read(j, "angleVariance", d.angleVariance);
        read(j, "speed", d.speed);
        read(j, "speedVariance", d.speedVariance);
        read(j, "gravityx", d.gravityx);
        read(j, "gravityy", d.gravityy);
        read(j, "radialAcceleration", d.radialAcceleration);
        readEither(j, "radialAccelVariance", "radialAccelerationVariance", d.radialAccelVariance);
        read(j, "tangentialAcceleration", d.tangentialAcceleration);
        readEither(j, "tangentialAccelVariance", "tangentialAccelerationVariance", d.tangentialAccelVariance);
        read(j, "maxRadius", d.maxRadius);
        read(j, "maxRadiusVariance", d.maxRadiusVariance);
        read(j, "minRadius", d.minRadius);
        read(j, "minRadiusVariance", d.minRadiusVariance);
        read(j, "rotatePerSecond", d.rotatePerSecond);
        read(j, "rotatePerSecondVariance", d.rotatePerSecondVariance);
        read(j, "startParticleSize", d.startParticleSize);
        read(j, "startParticleSizeVariance", d.startParticleSizeVariance);
        read(j, "finishParticleSize", d.finishParticleSize);
        read(j, "finishParticleSizeVariance", d.finishParticleSizeVariance);
        read(j, "rotationStart", d.rotationStart);
        read(j, "rotationStartVariance", d.rotationStartVariance);
        read(j, "rotationEnd", d.rotationEnd);
        read(j, "rotationEndVariance", d.rotationEndVariance);
        readColor(j, "startColor", d.startColor);
        readColor(j, "startColorVariance", d.startColorVariance);
        readColor(j, "finishColor", d.finishColor);
        readColor(j, "finishColorVariance", d.finishColorVariance);
        read(j, "blendFuncSource", d.blendFuncSource);
        read(j, "blendFuncDestination", d.blendFuncDestination);
        if (auto it = j.find("textureFileName"); it != j.end() && !it->is_null()) {
            if (!it->is_string()) throw std::runtime_error("\"textureFileName\" is not a string");
            d.textureFileName = it->get<std::string>();
        }
    } catch (const std::exception& e) {
        // Also reached by the JSON library's own exceptions. The half-filled `d` is dropped.
        if (error) *error = e.what();
        return std::nullopt;
    }
    return d;
}

}  // namespace engine
