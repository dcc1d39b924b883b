// Reading Particle Designer definitions: every key lands in its field, wrong types are refused,
// and the blend functions choose the blend mode.

#include "engine/particles/emitter_definition.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

// Hands small JSON values to EmitterDefinition::fromJson and compares what comes back. An accepted
// value gives a result that tests true and is then dereferenced for its fields; a refused one
// gives a false result and a message in the string passed by pointer. The derived values,
// emissionRate() and blendMode(), are asked of definitions filled in by hand, so those cases do
// not depend on the JSON reading.
TEST(EmitterDefinition, ReadsEveryKeyIntoItsField) {
    struct Case {
        const char* key;
        // A pointer to member lets one loop check whichever field a key should fill. It can only
        // point at doubles, so the colours, integers, emitter type and texture name are checked
        // separately below.
        double EmitterDefinition::*field;
    };
    // The variances of the radial and tangential acceleration can each be given under a short or a
    // long key. Each spelling is read in a definition of its own, so neither can stand in for the
    // other.
    const Case cases[] = {
        {"particleLifespan", &EmitterDefinition::particleLifespan},
        {"particleLifespanVariance", &EmitterDefinition::particleLifespanVariance},
        {"duration", &EmitterDefinition::duration},
        {"sourcePositionVariancex", &EmitterDefinition::sourcePositionVariancex},
        {"sourcePositionVariancey", &EmitterDefinition::sourcePositionVariancey},
        {"angle", &EmitterDefinition::angle},
        {"angleVariance", &EmitterDefinition::angleVariance},
        {"speed", &EmitterDefinition::speed},
        {"speedVariance", &EmitterDefinition::speedVariance},
        {"gravityx", &EmitterDefinition::gravityx},
        {"gravityy", &EmitterDefinition::gravityy},
        {"radialAcceleration", &EmitterDefinition::radialAcceleration},
        {"radialAccelVariance", &EmitterDefinition::radialAccelVariance},
        {"radialAccelerationVariance", &EmitterDefinition::radialAccelVariance},
        {"tangentialAcceleration", &EmitterDefinition::tangentialAcceleration},
        {"tangentialAccelVariance", &EmitterDefinition::tangentialAccelVariance},
        {"tangentialAccelerationVariance", &EmitterDefinition::tangentialAccelVariance},
        {"maxRadius", &EmitterDefinition::maxRadius},
        {"maxRadiusVariance", &EmitterDefinition::maxRadiusVariance},
        {"minRadius", &EmitterDefinition::minRadius},
        {"minRadiusVariance", &EmitterDefinition::minRadiusVariance},
        {"rotatePerSecond", &EmitterDefinition::rotatePerSecond},
        {"rotatePerSecondVariance", &EmitterDefinition::rotatePerSecondVariance},
        {"startParticleSize", &EmitterDefinition::startParticleSize},
        {"startParticleSizeVariance", &EmitterDefinition::startParticleSizeVariance},
        {"finishParticleSize", &EmitterDefinition::finishParticleSize},
        {"finishParticleSizeVariance", &EmitterDefinition::finishParticleSizeVariance},
        {"rotationStart", &EmitterDefinition::rotationStart},
        {"rotationStartVariance", &EmitterDefinition::rotationStartVariance},
        {"rotationEnd", &EmitterDefinition::rotationEnd},
        {"rotationEndVariance", &EmitterDefinition::rotationEndVariance},
    };
    // Goes up by 1 before each key: 2.25 for the first, 3.25 for the second. These are exact in
    // binary, and the JSON holds them as doubles, so plain equality works.
    double value = 1.25;
    for (const Case& c : cases) {
        value += 1;
        const auto d = EmitterDefinition::fromJson(json{{c.key, value}});
        ASSERT_TRUE(d) << c.key;
        EXPECT_EQ((*d).*c.field, value) << c.key;
    }

    const json colours = {{"startColorRed", 0.1},
                          {"startColorGreen", 0.2},
                          {"startColorBlue", 0.3},
                          {"startColorAlpha", 0.4},
                          {"startColorVarianceRed", 0.5},
                          {"startColorVarianceAlpha", 0.6},
                          {"finishColorGreen", 0.7},
                          {"finishColorAlpha", 0.8},
                          {"finishColorVarianceBlue", 0.9},
                          {"emitterType", 1},
                          {"maxParticles", 321},
                          {"blendFuncSource", 1},
                          {"blendFuncDestination", 771},
                          {"textureFileName", "dot.png"}};
    const auto d = EmitterDefinition::fromJson(colours);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->startColor.r, 0.1);
    EXPECT_EQ(d->startColor.g, 0.2);
    EXPECT_EQ(d->startColor.b, 0.3);
    EXPECT_EQ(d->startColor.a, 0.4);
    EXPECT_EQ(d->startColorVariance.r, 0.5);
    EXPECT_EQ(d->startColorVariance.a, 0.6);
    EXPECT_EQ(d->finishColor.g, 0.7);
    EXPECT_EQ(d->finishColor.a, 0.8);
    EXPECT_EQ(d->finishColorVariance.b, 0.9);
    EXPECT_EQ(d->emitterType, EmitterDefinition::Type::Radial);
    EXPECT_EQ(d->maxParticles, 321);
    EXPECT_EQ(d->blendFuncSource, 1);
    EXPECT_EQ(d->blendFuncDestination, 771);
    EXPECT_EQ(d->textureFileName, "dot.png");
}

// An empty object is accepted, not refused. A missing duration has to come out as -1, since 0
// would be a length of time. The rate has to be a plain 0: a NaN from dividing nothing by nothing
// would fail the comparison.
TEST(EmitterDefinition, MissingKeysReadAsNothingAndDurationAsForever) {
    const auto d = EmitterDefinition::fromJson(json::object());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->maxParticles, 0);
    EXPECT_EQ(d->duration, -1);
    EXPECT_EQ(d->emitterType, EmitterDefinition::Type::Gravity);
    EXPECT_EQ(d->emissionRate(), 0);
    EXPECT_EQ(d->startColor.a, 0);
}

TEST(EmitterDefinition, RefusesWrongTypes) {
    // The first two are not objects at all; the others each spoil one kind of field. The boolean
    // needs a check of its own, because nlohmann::json converts true to 1 when asked for an int.
    for (const json& j : {json::array(), json("text"), json{{"speed", "fast"}}, json{{"maxParticles", true}},
                          json{{"textureFileName", 3}}, json{{"startColorRed", json::array()}}}) {
        std::string error;
        EXPECT_FALSE(EmitterDefinition::fromJson(j, &error)) << j.dump();
        EXPECT_FALSE(error.empty()) << j.dump();
    }
}

TEST(EmitterDefinition, EmissionRateAndBlendMode) {
    struct Case {
        int maxParticles;
        double lifespan, rate;
    };
    // The rate is maxParticles over lifespan: 500 / 2.0 is 250 a second, 24 / 0.6 is 40. A
    // lifespan of 0 has to give 0, not infinity.
    for (const Case& c : {Case{500, 2.0, 250}, Case{24, 0.6, 40}, Case{10, 0, 0}, Case{0, 1, 0}}) {
        EmitterDefinition d;
        d.maxParticles = c.maxParticles;
        d.particleLifespan = c.lifespan;
        EXPECT_DOUBLE_EQ(d.emissionRate(), c.rate) << c.maxParticles << " / " << c.lifespan;
    }
    struct Blend {
        int source, destination;
        BlendMode mode;
    };
    // In these pairs the destination decides: 1 adds and 771 blends normally, whether the source
    // is 770 or 1.
    for (const Blend& b : {Blend{770, 1, BlendMode::Add}, Blend{1, 1, BlendMode::Add},
                           Blend{770, 771, BlendMode::Normal}, Blend{1, 771, BlendMode::Normal}}) {
        EmitterDefinition d;
        d.blendFuncSource = b.source;
        d.blendFuncDestination = b.destination;
        EXPECT_EQ(d.blendMode(), b.mode) << b.source << "/" << b.destination;
    }
}
