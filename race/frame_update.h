#pragma once
/// The race's per-frame update `onFrame` and the rules it applies.

namespace race {

class GameScene;

/// One frame of the race: what follows the car always; while the race runs also the drive, fuel,
/// display, zoom, parallax, flips and the tests that end the race.
void onFrame(GameScene& race);

/// The wheels have moved off the body by more than the race allows (squared distances against
/// those at the start) while the car is nearly still.
bool isBrokenCar(double distRear, double restRear, double distFront, double restFront, double vx, double vy);

/// A car at rest more than 100 degrees from upright (rotation R in degrees, any number of turns).
bool isOverturned(double vx, double angularVelocity, double R);

/// The zoom wanted at a horizontal speed (px/s).
double zoomTargetFor(double zoomBase, double vx);

/// The start x of a parallax piece after the wrap rule, given its x this frame.
double wrappedOx(double x, double Ox);

/// Counts at most one whole turn of the body rotation R against the race's flip count, with its
/// reward.
void countFlips(GameScene& race, double R);

}  // namespace race
