#pragma once
/// A particle emitter: a display object that births, moves and draws particles after an
/// EmitterDefinition.
///
/// Particles live in the emitter's own local space (origin at its position, y down): once born
/// they move with the emitter and with every group above it, so moving, turning, scaling, hiding
/// or fading the emitter or its group acts on the particles already out as well as on new ones.
///
/// Lifecycle: an emitter plays from the moment it is made. stop() ends emission and lets the live
/// particles finish their lives; pause() freezes everything (no emission, no motion); start()
/// resumes a paused emitter, or starts a stopped one afresh (its duration counts from there).
/// Removing it from the display tree (removeSelf(), or the removal of a group above it) clears
/// its particles and ends it for good.
///
/// Time: update(nowMs) advances it by the time since its previous update, in steps of at most
/// 1/30 s; the ParticleSystem that made it calls that once a frame. Randomness comes from the
/// emitter's own stream, seeded once from engine::random when it is made: deterministic for a
/// given seed, and the game's own sequence of draws does not depend on how many particles fly.

#include "engine/display/display_object.h"
#include "engine/particles/emitter_definition.h"
#include "engine/render/picture.h"

#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class ParticleEmitter : public DisplayObject {
public:
    enum class State { Playing, Paused, Stopped };

    /// One live particle, in the emitter's local space (px, y down).
    struct Particle {
        double x = 0, y = 0;
        double vx = 0, vy = 0;  ///< px/s (gravity mode)
        double radialAccel = 0, tangentialAccel = 0;
        double angleRad = 0, angularSpeedRad = 0, radius = 0, radiusSpeed = 0;  ///< radial mode, y up
        double ageS = 0, lifeS = 0;
        double startSize = 0, finishSize = 0, startRotationDeg = 0, finishRotationDeg = 0;
        Color startColor, finishColor;
        // Where the particle stands in its life: interpolated from start to finish.
        double size = 0, rotationDeg = 0;
        Color color;
    };

    /// `definition` nullptr (a missing or bad file) gives an emitter that emits nothing;
    /// `texture` nullptr simulates but draws nothing.
    ParticleEmitter(std::shared_ptr<const EmitterDefinition> definition, PicturePtr texture);

    void start();
    void stop();
    void pause();
    State state() const { return m_state; }

    /// Advances the simulation to `nowMs` (the engine clock). The first call only sets the clock;
    /// a gap longer than kMaxCatchUpS counts as that long.
    void update(double nowMs);
    static constexpr double kStepS = 1.0 / 30;
    static constexpr double kMaxCatchUpS = 1.0;

    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// nullptr for an emitter whose definition could not be read.
    const EmitterDefinition* definition() const { return m_definition.get(); }
    /// True once it has left the display tree; it is then never updated again.
    bool isRemoved() const { return m_removed; }

    /// One batch: a textured quad per particle, blended by the definition's blend functions.
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;

protected:
    void onRemoved() override;

private:
    void step(double dtS);
    void emit(double ageS);
    void advance(Particle& p, double dtS) const;
    static void settle(Particle& p);
    double spread();  // evenly in [-1, 1)

    std::shared_ptr<const EmitterDefinition> m_definition;
    PicturePtr m_texture;
    State m_state = State::Playing;
    bool m_removed = false;
    std::optional<double> m_lastMs;
    double m_elapsedS = 0;      // emission time since start, for the duration
    double m_emitCounterS = 0;  // emission time not yet turned into particles
    std::uint64_t m_random;
    std::vector<Particle> m_particles;
    Bounds m_localBounds;  // of every particle's quad, in local px
    // Texels cut off each corner of the texture (top-left, top-right, bottom-right, bottom-left)
    // along a diagonal, where it is clear: drawing those would change no pixel.
    std::array<int, 4> m_cornerCuts{};

    mutable std::vector<SDL_Vertex> m_vertices;
    mutable std::vector<int> m_indices;
};

}  // namespace engine
