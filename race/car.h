#pragma once
/// The car raced: its tuning from the car number and its upgrade levels (with the ground's
/// friction of the world), its rig of bodies and joints, its drive, the countdown and the pedals.

#include <memory>
#include <string>

#include "engine/display/image.h"
#include "engine/display/sprite.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"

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

/// The car group: head, driver, body and the two wheels, each with its body, and the joints.
class Car : public engine::Group {
public:
    std::shared_ptr<engine::Sprite> head;
    std::shared_ptr<engine::Image> driver, body, ruedat, ruedad;
    std::shared_ptr<engine::physics::Joint> rearShock, frontShock, wheelLink, seat, neck;
    std::string id = "car";
    WheelOffset rearOffset, frontOffset;

    /// Puts the parts at their places from the origin (x, y); only before the bodies are made.
    void setOrigin(double originX, double originY);
    /// One frame of drive (torque > 0) or of brake and reverse (torque < 0).
    void acelera(GameScene& race, double torque);
};

/// Builds the car raced around an origin (its body's centre), with bodies and joints; not yet in
/// any group. Sets the race's headSprite, wheelRadius, carHeight, carWidth and star sprite.
std::shared_ptr<Car> newCar(GameScene& race, double originX = 0, double originY = 0);

/// Builds the shadow, the mud emitters and the car at the course start, and moves the camera
/// onto the car.
void placeCar(GameScene& race);

/// Builds the race's world: a new `worldGroup` in `cameraGroup`, the zoom reset, the level, the
/// car, the exhaust and explosion sprites and the world's weather. Called by the race scene's
/// show before the change of screen.
void nuevoNivel(GameScene& race);

/// The 3-2-1-0 countdown: stops the race and zeroes its clock, starts both 2400 ms later.
void countdown(GameScene& race);

/// A paused mud emitter of a world and a wheel ("t" rear, "d" front).
std::shared_ptr<engine::ParticleEmitter> newMud(engine::ParticleSystem& particles, int world,
                                                const std::string& wheel);

/// The pedal handlers of the race's gas and brake buttons.
void gasPress(GameScene& race);
void gasRelease(GameScene& race);
void brakePress(GameScene& race);
void brakeRelease(GameScene& race);

/// The low-fuel sound and the pulsing warning, shown once until reset.
void lowFuelWarning(GameScene& race);

}  // namespace race
