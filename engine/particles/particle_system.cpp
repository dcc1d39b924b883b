/*
 * Loads emitter definitions once per file name and builds emitters from them. Creation by name
 * goes through the definition cache into the overload that takes a definition, which adds the
 * texture, sets the clock and registers the emitter. The update advances the emitters still held
 * elsewhere, then prunes the registry.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/console.h"
#include "engine/render/assets.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

ParticleSystem::ParticleSystem(Assets& assets) : m_assets(assets) {}

std::shared_ptr<const EmitterDefinition> ParticleSystem::definition(const std::string& fileName) {
    if (auto it = m_definitions.find(fileName); it != m_definitions.end()) return it->second;
    std::shared_ptr<const EmitterDefinition> result;
    const std::string full = m_assets.path(fileName);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        console::print("Emitter definition not found: \"" + fileName + "\" (" + full + ")");
    } else {
        std::string error;
        // With exceptions turned off, a syntax error comes back as a discarded value, which the
        // next line turns into the reason to print.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) error = "not valid JSON";
        std::optional<EmitterDefinition> parsed;
        if (error.empty()) parsed = EmitterDefinition::fromJson(json, &error);
        if (parsed) {
            result = std::make_shared<const EmitterDefinition>(std::move(*parsed));
        } else {
            console::print("Emitter definition unreadable: \"" + fileName + "\" (" + error + ")");
        }
    }
    // Failures are stored too, as nullptr, so a bad file is neither reopened nor reported again.
    m_definitions[fileName] = result;
    return result;
}

std::shared_ptr<ParticleEmitter> ParticleSystem::newEmitter(const std::string& fileName) {
    return newEmitter(definition(fileName));
}

std::shared_ptr<ParticleEmitter> ParticleSystem::newEmitter(std::shared_ptr<const EmitterDefinition> def) {
    PicturePtr texture;
    if (def && !def->textureFileName.empty()) texture = m_assets.picture(def->textureFileName);
    auto emitter = std::make_shared<ParticleEmitter>(std::move(def), std::move(texture));
    // Before the first update there is no clock value to pass on.
    if (m_nowMs) emitter->update(*m_nowMs);
    m_emitters.push_back(emitter);
    return emitter;
}

void ParticleSystem::update(double nowMs) {
    m_nowMs = nowMs;
    for (const auto& weak : m_emitters) {
        if (auto e = weak.lock()) e->update(nowMs);
    }
    // Pruning waits until the loop is over, so an emitter removed during its own update leaves in
    // the same frame.
    std::erase_if(m_emitters, [](const std::weak_ptr<ParticleEmitter>& w) {
        auto e = w.lock();
        return !e || e->isRemoved();
    });
}

}  // namespace engine
