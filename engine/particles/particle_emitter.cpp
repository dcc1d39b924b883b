/*
 * Simulates particles in the emitter's local space and draws them as one batch of triangles.
 * update() turns clock time into short steps; each step ages and moves the live particles, drops
 * the dead, emits new ones, then settles their size, turn and colour and measures the bounds.
 * draw() reads only what the last step left, so particles, settled values and bounds must stay in
 * agreement. Random values come from spread(), whose order of calls decides how a seeded run
 * looks.
 */
#include "engine/particles/particle_emitter.h"

#include "engine/core/random.h"
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Each channel gets its own draw and is clamped after spreading: base 0.9, variance 0.3 and draw
// 0.5 make 1.05, which becomes 1.
Color varied(const Color& base, const Color& variance, double sr, double sg, double sb, double sa) {
    auto c = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {c(base.r + variance.r * sr), c(base.g + variance.g * sg), c(base.b + variance.b * sb),
            c(base.a + variance.a * sa)};
}

// How far each corner of a picture may be cut off along a diagonal, in texels, keeping every texel
// that is not clear and a texel more, which linear filtering reads.
std::array<int, 4> clearCornerCuts(const Picture& pic) {
    const int w = pic.width(), h = pic.height();
    // w + h is more than any texel's distance from a corner, so it stands for "nothing found" in a
    // wholly clear picture.
    std::array<int, 4> nearest{w + h, w + h, w + h, w + h};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pic.pixel(x, y)[3] == 0) continue;
            // Diagonal distance from the top-left, top-right, bottom-right and bottom-left
            // corners; draw() unpacks the cuts in this same order.
            const int d[4] = {x + y, (w - 1 - x) + y, (w - 1 - x) + (h - 1 - y), x + (h - 1 - y)};
            for (int i = 0; i < 4; ++i)
                nearest[static_cast<size_t>(i)] = std::min(nearest[static_cast<size_t>(i)], d[i]);
        }
    }
    std::array<int, 4> cuts{};
    // In a 32x32 picture, a nearest texel at distance 12 allows a cut of 10. Half the shorter side
    // is the limit, so that two cuts sharing an edge cannot cross: a wholly clear picture gives
    // 62, held to 16.
    for (size_t i = 0; i < 4; ++i) cuts[i] = std::clamp(nearest[i] - 2, 0, std::min(w, h) / 2);
    return cuts;
}

}  // namespace

ParticleEmitter::ParticleEmitter(std::shared_ptr<const EmitterDefinition> definition, PicturePtr texture)
    : m_definition(std::move(definition)),
      m_texture(std::move(texture)),
      m_random(static_cast<std::uint64_t>(random::random() * 9007199254740992.0)) {
    // The cap limits only the memory set aside up front; the vector still grows past it when a
    // definition allows more particles.
    if (m_definition && m_definition->maxParticles > 0)
        m_particles.reserve(static_cast<size_t>(std::min(m_definition->maxParticles, 10000)));
    if (m_texture) m_cornerCuts = clearCornerCuts(*m_texture);
}

void ParticleEmitter::start() {
    // Only a stopped emitter starts its duration again; a paused one keeps its elapsed time and
    // its unspent emission time.
    if (m_state == State::Stopped) {
        m_elapsedS = 0;
        m_emitCounterS = 0;
    }
    m_state = State::Playing;
}

// Also works on a paused emitter, whose particles then move again, since update() freezes only the
// Paused state.
void ParticleEmitter::stop() {
    m_state = State::Stopped;
    m_emitCounterS = 0;
}

void ParticleEmitter::pause() {
    // Pausing a stopped emitter does nothing: its last particles go on, and a later start() still
    // begins afresh.
    if (m_state == State::Playing) m_state = State::Paused;
}

void ParticleEmitter::onRemoved() {
    DisplayObject::onRemoved();
    // Nothing resets this flag, so start() after removal changes the state but update() still
    // returns at once.
    m_removed = true;
    m_particles.clear();
}

double ParticleEmitter::spread() {
    // splitmix64: small, fast and good enough to scatter particles.
    std::uint64_t z = (m_random += 0x9E3779B97F4A7C15ull);
    // The multiplications are meant to wrap around, which is well defined for unsigned integers.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double exactly; scaled to [0, 2) and shifted, they give [-1, 1).
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

void ParticleEmitter::update(double nowMs) {
    if (m_removed) return;
    if (!m_lastMs) {
        m_lastMs = nowMs;
        return;
    }
    // Time beyond the cap is dropped, not caught up later: a gap of 5 s simulates 1 s.
    const double dtS = std::min((nowMs - *m_lastMs) / 1000.0, kMaxCatchUpS);
    m_lastMs = nowMs;
    // The clock has already moved on, so time spent paused is not made up on resuming. The negated
    // test also turns away NaN and a clock that ran backwards.
    if (!(dtS > 0) || m_state == State::Paused || !m_definition) return;
    // 50 ms gives 1.5, so two steps of 25 ms. The small subtraction keeps rounding error from
    // splitting an exact 1/30 s into two.
    const int steps = std::max(1, static_cast<int>(std::ceil(dtS / kStepS - 1e-9)));
    for (int i = 0; i < steps; ++i) step(dtS / steps);
}

// The order matters: emission follows ageing so that newborns are not moved twice, settling
// follows emission so that they get a size, and the bounds need that size.
void ParticleEmitter::step(double dtS) {
    const EmitterDefinition& d = *m_definition;

    for (Particle& p : m_particles) {
        p.ageS += dtS;
        if (p.ageS < p.lifeS) advance(p, dtS);
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.ageS >= p.lifeS; });

    const double rate = d.emissionRate();
    if (m_state == State::Playing && rate > 0) {
        // Within a limited duration only the part of the step before its end emits.
        const double emitS = d.duration < 0 ? dtS : std::clamp(d.duration - m_elapsedS, 0.0, dtS);
        m_elapsedS += dtS;
        // A full emitter saves up no time, otherwise it would release a burst as soon as particles
        // died.
        if (particleCount() < d.maxParticles) m_emitCounterS += emitS;
        const double interval = 1.0 / rate;
        // At 100 per second the interval is 0.01 s: a counter of 0.025 emits two particles, aged
        // 0.015 and 0.005 s, and keeps 0.005. The counter shrinks on each pass even when emit()
        // adds nothing, so the loop ends.
        while (particleCount() < d.maxParticles && m_emitCounterS >= interval) {
            m_emitCounterS -= interval;
            // Born part-way through the step: it has already lived the rest of it.
            emit(m_emitCounterS + (dtS - emitS));
        }
        if (d.duration >= 0 && m_elapsedS >= d.duration) stop();
    }

    for (Particle& p : m_particles) settle(p);

    // Starts inside out so that the first particle sets all four sides. With no particles it stays
    // so, and draw() returns before using it.
    m_localBounds = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Particle& p : m_particles) {
        // Half the diagonal of a square of side `size`, which also covers the narrower quad of an
        // oblong texture.
        const double r = p.size * 0.5 * std::sqrt(2.0);  // any rotation of the quad
        m_localBounds.xMin = std::min(m_localBounds.xMin, p.x - r);
        m_localBounds.yMin = std::min(m_localBounds.yMin, p.y - r);
        m_localBounds.xMax = std::max(m_localBounds.xMax, p.x + r);
        m_localBounds.yMax = std::max(m_localBounds.yMax, p.y + r);
    }
}

// Adds one particle that is already `ageS` old, or none if its life would be over by then. All
// random draws come before that test, so within one emitter type each call uses the same number of
// them.
void ParticleEmitter::emit(double ageS) {
    const EmitterDefinition& d = *m_definition;
    Particle p;
    // A variance larger than the base can go below zero; a life of 0 is then rejected by the age
    // test below.
    p.lifeS = std::max(0.0, d.particleLifespan + d.particleLifespanVariance * spread());
    const double angleRad = (d.angle + d.angleVariance * spread()) * kDegToRad;
    if (d.emitterType == EmitterDefinition::Type::Gravity) {
        p.x = d.sourcePositionVariancex * spread();
        p.y = d.sourcePositionVariancey * spread();
        const double speed = d.speed + d.speedVariance * spread();
        // The definition's angles are y up; local space is y down.
        p.vx = std::cos(angleRad) * speed;
        p.vy = -std::sin(angleRad) * speed;
        p.radialAccel = d.radialAcceleration + d.radialAccelVariance * spread();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelVariance * spread();
    } else {
        p.angleRad = angleRad;
        p.angularSpeedRad = (d.rotatePerSecond + d.rotatePerSecondVariance * spread()) * kDegToRad;
        p.radius = d.maxRadius + d.maxRadiusVariance * spread();
        const double endRadius = d.minRadius + d.minRadiusVariance * spread();
        // From radius 100 to 0 over 2 s is -50 px/s, reaching the end radius just as the life
        // ends.
        p.radiusSpeed = p.lifeS > 0 ? (endRadius - p.radius) / p.lifeS : 0;
        // Particle Designer places a particle opposite its angle: -cos, -sin (y up).
        p.x = -std::cos(p.angleRad) * p.radius;
        p.y = std::sin(p.angleRad) * p.radius;
    }
    p.startSize = std::max(0.0, d.startParticleSize + d.startParticleSizeVariance * spread());
    // Drawn even when the start size is kept, so that the later draws do not shift.
    const double finishSpread = spread();
    p.finishSize = d.finishParticleSize < 0
                       ? p.startSize
                       : std::max(0.0, d.finishParticleSize + d.finishParticleSizeVariance * finishSpread);
    p.startRotationDeg = d.rotationStart + d.rotationStartVariance * spread();
    p.finishRotationDeg = d.rotationEnd + d.rotationEndVariance * spread();
    {
        // Drawn into named values because C++ leaves the evaluation order of function arguments
        // open; calling spread() inside the call could swap channels between compilers.
        const double r = spread(), g = spread(), b = spread(), a = spread();
        p.startColor = varied(d.startColor, d.startColorVariance, r, g, b, a);
    }
    {
        const double r = spread(), g = spread(), b = spread(), a = spread();
        p.finishColor = varied(d.finishColor, d.finishColorVariance, r, g, b, a);
    }
    if (ageS >= p.lifeS) return;
    if (ageS > 0) {
        p.ageS = ageS;
        advance(p, ageS);
    }
    m_particles.push_back(p);
}

// Moves a particle by `dtS` but leaves its age alone: step() and emit() set that themselves.
void ParticleEmitter::advance(Particle& p, double dtS) const {
    if (m_definition->emitterType == EmitterDefinition::Type::Radial) {
        p.angleRad += p.angularSpeedRad * dtS;
        p.radius += p.radiusSpeed * dtS;
        // Worked out anew from angle and radius, so errors in the position do not build up.
        p.x = -std::cos(p.angleRad) * p.radius;
        p.y = std::sin(p.angleRad) * p.radius;
        return;
    }
    const EmitterDefinition& d = *m_definition;
    double ax = d.gravityx, ay = -d.gravityy;  // y up to y down
    // Exactly at the emitter's origin there is no outward direction, so only gravity acts and a
    // division by zero is avoided.
    if (const double dist = std::hypot(p.x, p.y); dist > 0) {
        const double rx = p.x / dist, ry = p.y / dist;
        // Tangential is counter-clockwise on screen: (ry, -rx) with y down.
        ax += rx * p.radialAccel + ry * p.tangentialAccel;
        ay += ry * p.radialAccel - rx * p.tangentialAccel;
    }
    // Exact for a constant acceleration, so gravity is right whatever the step.
    p.x += p.vx * dtS + 0.5 * ax * dtS * dtS;
    p.y += p.vy * dtS + 0.5 * ay * dtS * dtS;
    // Velocity changes last, because the position formula needs the velocity from the start of the
    // step.
    p.vx += ax * dtS;
    p.vy += ay * dtS;
}

void ParticleEmitter::settle(Particle& p) {
    // At age 0.5 of a 2 s life t is 0.25, so a size going from 40 to 0 stands at 30.
    const double t = p.lifeS > 0 ? std::clamp(p.ageS / p.lifeS, 0.0, 1.0) : 1.0;
    p.size = lerp(p.startSize, p.finishSize, t);
    p.rotationDeg = lerp(p.startRotationDeg, p.finishRotationDeg, t);
    p.color = {lerp(p.startColor.r, p.finishColor.r, t), lerp(p.startColor.g, p.finishColor.g, t),
               lerp(p.startColor.b, p.finishColor.b, t), lerp(p.startColor.a, p.finishColor.a, t)};
}

void ParticleEmitter::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    if (m_particles.empty() || !m_texture || !m_definition) return;
    // Tests the whole cloud first, which spares the work per particle when the emitter is out of
    // view.
    if (!ctx.inView(RenderContext::transformedBounds(toContent, m_localBounds.xMin, m_localBounds.yMin,
                                                     m_localBounds.xMax, m_localBounds.yMax)))
        return;
    SDL_Texture* tex = ctx.texture(m_texture);
    if (!tex) return;

    // A particle is culled on its own when its quad, at the largest scale of the transform,
    // lies wholly outside the view.
    const double scale = std::max(std::hypot(toContent.a, toContent.b), std::hypot(toContent.c, toContent.d));
    // The texture keeps its shape: a particle's size is its longer side.
    const double longest = std::max(m_texture->width(), m_texture->height());
    // A 64x32 texture gives 1 and 0.5, so a particle of size 20 is drawn 20 by 10.
    const double aspectX = longest > 0 ? m_texture->width() / longest : 1;
    const double aspectY = longest > 0 ? m_texture->height() / longest : 1;
    // The outline of a particle in texture coordinates, which also place it on the quad: the
    // quad, or the octagon left by the clear corners. Counter-clockwise from the top-left.
    const auto [tl, tr, br, bl] = m_cornerCuts;
    const float tw = static_cast<float>(m_texture->width()), th = static_cast<float>(m_texture->height());
    const bool cut = tl > 0 || tr > 0 || br > 0 || bl > 0;
    const SDL_FPoint quad[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // A top-left cut of 8 in a 32x32 texture gives the points (0.25, 0) and (0, 0.25). A corner
    // with no cut gives the same point twice, which adds only a triangle without area.
    const SDL_FPoint octagon[8] = {{tl / tw, 0},     {0, tl / th},     {0, 1 - bl / th}, {bl / tw, 1},
                                   {1 - br / tw, 1}, {1, 1 - br / th}, {1, tr / th},     {1 - tr / tw, 0}};
    const SDL_FPoint* outline = cut ? octagon : quad;
    const int corners = cut ? 8 : 4;
    // clear() keeps the capacity, so later frames can reuse the memory.
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& p : m_particles) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        double cx = p.x, cy = p.y;
        toContent.apply(cx, cy);
        const double reach = p.size * 0.5 * std::sqrt(2.0) * scale;
        if (!ctx.inView({cx - reach, cy - reach, cx + reach, cy + reach})) continue;

        // Counter-clockwise on screen, as every angle of the definition.
        const double hw = p.size * 0.5 * aspectX, hh = p.size * 0.5 * aspectY, r = -p.rotationDeg * kDegToRad;
        const double cs = std::cos(r), sn = std::sin(r);
        const SDL_Color color = vertexColor(p.color, opacity);
        // Indices count through the whole batch, so each particle's are offset by the vertices
        // already there.
        const int base = static_cast<int>(m_vertices.size());
        for (int i = 0; i < corners; ++i) {
            // Maps texture coordinates 0..1 onto the quad, so cutting a corner does not shift or
            // stretch the picture: 0.25 lands at -hw / 2.
            const double ox = -hw + 2 * hw * outline[i].x, oy = -hh + 2 * hh * outline[i].y;
            double px = p.x + ox * cs - oy * sn, py = p.y + ox * sn + oy * cs;
            // The particle turns in local space before the transform, so a group's scale or skew
            // acts on the turned quad.
            toContent.apply(px, py);
            m_vertices.push_back({{static_cast<float>(px), static_cast<float>(py)}, color, outline[i]});
        }
        // A fan: the outline is convex.
        for (int i = 1; i + 1 < corners; ++i)
            m_indices.insert(m_indices.end(), {base, base + i, base + i + 1});
    }
    ctx.drawTriangles(tex, m_vertices, m_indices, sdlBlendMode(m_definition->blendMode()));
}

}  // namespace engine
