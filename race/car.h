#pragma once
/// The car raced: its tuning from the car number and its upgrade levels, and the ground's
/// friction of the world.

namespace race {

/// A wheel's place from the car's origin, content px.
struct WheelOffset {
    double x = 0, y = 0;
};

struct CarTuning {
    double terrainFriction = 0.5;
    double wheelFriction = 0, wheelDensity = 0, wheelBounce = 0;
    double bodyDensity = 2;
    double springFrequency = 0, springDamping = 0;
    double driveTorque = 0;
    double maxWheelSpeed = 0;  ///< deg/s: at this wheel speed or faster a pedal gives no torque
    double MaxLDampng = 0, MaxAngDampngCoche = 0;
    double wheelAxis = 0;  ///< length of the wheel joints' axis (0, wheelAxis), px
    WheelOffset rear, front;
};

/// The tuning of car c (1..6) with engine, suspension and tyre levels m, s, t (0..5) in world
/// mundo (1..4).
CarTuning carTuning(int c, int m, int s, int t, int mundo);

}  // namespace race

namespace race {

class GameScene;

/// Builds the race's world: a new `worldGroup` in `cameraGroup`, the zoom reset, the level built
/// into it. Called by the race scene's show before the change of screen.
void nuevoNivel(GameScene& race);

}  // namespace race
