#pragma once
/// The particle-emitter loader and the registry of live emitters.
///
/// Owned by the engine (one instance, passed to whatever makes emitters). It reads emitter
/// definitions (Particle Designer JSON) by file name from the asset root, once per file, and their
/// textures through the Assets. Every emitter it makes is registered (weakly: the display tree
/// and the game own emitters), so the frame loop makes ONE call a frame:
///
///     particles.update(nowMs);   // after the per-frame listeners, right before drawing
///
/// which advances every emitter still alive and drops those that were removed or released.
/// Use from the thread that runs the frame.

#include "engine/particles/emitter_definition.h"
#include "engine/particles/particle_emitter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets;

class ParticleSystem {
public:
    /// The assets give the root that definition files are read from, and the textures; they must
    /// outlive the system.
    explicit ParticleSystem(Assets& assets);
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    /// A new playing emitter from a definition file at the asset root ("fuego.json"), not yet in
    /// any group. A missing or unreadable file prints one console line (the first time) and gives
    /// an emitter that emits nothing.
    std::shared_ptr<ParticleEmitter> newEmitter(const std::string& fileName);
    /// A new playing emitter from a definition held in memory; its texture is looked up by the
    /// definition's textureFileName.
    std::shared_ptr<ParticleEmitter> newEmitter(std::shared_ptr<const EmitterDefinition> definition);

    /// The cached definition of a file; nullptr when it is missing or unreadable.
    std::shared_ptr<const EmitterDefinition> definition(const std::string& fileName);

    /// Advances every live emitter to `nowMs` (the engine clock, ms). Emitters made after this call
    /// start counting from it.
    void update(double nowMs);

    /// Emitters registered and not yet dropped (as of the last update).
    int liveEmitterCount() const { return static_cast<int>(m_emitters.size()); }

private:
    Assets& m_assets;
    std::map<std::string, std::shared_ptr<const EmitterDefinition>> m_definitions;  // nullptr: a bad file
    std::vector<std::weak_ptr<ParticleEmitter>> m_emitters;
    std::optional<double> m_nowMs;
};

}  // namespace engine
