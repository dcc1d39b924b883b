#include "race/car.h"

#include <array>
#include <cstddef>

namespace race {

namespace {

struct CarRow {
    double wheelDensity, linearDamping, angularDamping, axisBase;
    WheelOffset rear, front;
};

// Car 6 has no linear damping of its own; it takes 0.1, that of the other light, fast cars (4 and 5).
constexpr std::array<CarRow, 6> kCars{{
    {1, 0.2, 0.2, 19, {-62, 42}, {55, 48}},
    {0.9, 0.2, 0.3, 16, {-54, 52}, {64, 53}},
    {0.8, 0.2, 0.2, 19, {-60, 40}, {70, 40}},
    {0.5, 0.1, 1, 16, {-69, 67}, {55, 67}},
    {0.6, 0.1, 0.2, 22, {-58, 37}, {61, 37}},
    {0.6, 0.1, 0.3, 24, {-71, 40}, {59, 40}},
}};

constexpr std::array<double, 4> kTerrainFriction{0.5, 1, 0.1, 1};

}  // namespace

CarTuning carTuning(int c, int m, int s, int t, int mundo) {
    const CarRow& row = kCars.at(static_cast<std::size_t>(c - 1));
    CarTuning k;
    k.terrainFriction = kTerrainFriction.at(static_cast<std::size_t>(mundo - 1));
    k.wheelDensity = row.wheelDensity;
    k.MaxLDampng = row.linearDamping;
    k.MaxAngDampngCoche = row.angularDamping;
    k.rear = row.rear;
    k.front = row.front;
    k.bodyDensity = 2;
    k.wheelFriction = 2 + t;
    k.wheelBounce = 0.6 - t / 10.0;
    k.wheelAxis = row.axisBase + 2.5 * s;
    k.springFrequency = 5 + c + 5 * s;
    k.springDamping = s / 6.0;
    k.driveTorque = 160 + 15 * m + 5 * c;
    k.maxWheelSpeed = 800 + 100 * m + 20 * c;
    return k;
}

}  // namespace race

#include "race/game.h"
#include "race/level_builder.h"

namespace race {

void nuevoNivel(GameScene& r) {
    if (r.worldGroup) r.worldGroup->removeSelf();
    r.worldGroup = std::make_shared<engine::Group>();
    r.cameraGroup->insert(r.worldGroup);
    r.zoomTarget = r.zoomBase;
    r.cameraGroup->xScale = r.cameraGroup->yScale = r.zoomTarget;
    r.cameraGroup->x = -80 * r.zoomTarget;
    r.cameraGroup->y = -70 * r.zoomTarget;
    if (r.levelGroup) r.levelGroup->removeSelf();
    r.levelGroup = std::make_shared<engine::Group>();
    r.worldGroup->insert(r.levelGroup);
    buildLevel(r);
}

}  // namespace race
