#pragma once
/// What the obstacles of the race share: the points of the race profile, images placed in an
/// obstacle's group, console traces, and the deadly touch of the spikes and the saws.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/display/display_object.h"
#include "engine/display/image.h"
#include "engine/physics/physics_world.h"

namespace race {

class GameScene;

namespace obstacles {

/// x and y of point k (1-based) of the race's `raceProfile`.
double profileX(const GameScene& race, int k);
double profileY(const GameScene& race, int k);

/// The image `file` centred at (x, y), appended to `group`.
std::shared_ptr<engine::Image> placeImage(GameScene& race, engine::Group& group, const std::string& file,
                                          double x, double y);

/// "images/" + stem + world number + ".png": the bridge's, bollard's and spikes' art of `mundo`.
std::string worldImage(const GameScene& race, const std::string& stem);

/// A number as the console prints it ("%.14g").
std::string num(double value);

/// One console line of its fields, separated by a tab.
void trace(std::initializer_list<std::string> fields);

/// Makes `self`'s body call onDeadlyTouch for each of its contacts.
void listenForDeadlyTouch(GameScene& race, engine::physics::Body& body);

}  // namespace obstacles

/// The collision listener of the spikes and the saws (`self` is their image): a contact of the
/// car that begins while the race runs wrecks it, once, with a crash sound and a burst of 15
/// stars over the obstacle, one every 100 ms, held in the race's `raceTimer`.
void onDeadlyTouch(GameScene& race, engine::DisplayObject& self,
                   const engine::physics::CollisionEvent& event);

}  // namespace race
