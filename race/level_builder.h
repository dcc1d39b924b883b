#pragma once
/// The level builder: the course of a race from the stored profile of its level (ground bodies,
/// textured surface, end walls, finish banner, obstacles, coins, fuel cells, shields and the
/// finish gem), the height lookup `groundHeight`, and the pickups' collision handler.

#include <array>
#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/image.h"
#include "engine/physics/physics_world.h"
#include "levels/obstacle_scan.h"
#include "levels/perfil.h"

namespace race {

class GameScene;
struct LevelData;
struct Pickup;

/// Builds one obstacle at point j of the race profile (for the bridge, j is the first point of
/// its pair: its anchors are j - 1 and j + 2) and returns its display group, motion started.
using ObstacleBuilder = std::shared_ptr<engine::Group> (*)(GameScene& race, int j);

/// The builder of each obstacle kind, by levels::ObstacleKind; nullptr for a kind that has no
/// builder (it is then not built).
const std::array<ObstacleBuilder, levels::kObstacleKindCount>& obstacleBuilders();

/// One strip of the textured ground surface: 32 px of the course from `left`, with the heights of
/// its top edge at its left and right ends (the profile height there less 60).
struct TextureStrip {
    int index = 1;  ///< 1-based, along the course
    double left = 0;
    double hL = 0, hR = 0;
};

/// The strips over a profile from its first point for `span` px, as many as span / 32, each
/// height linear between the two profile points around it (the search stops at point n - 1).
std::vector<TextureStrip> textureStrips(const levels::perfil& p, double span);

/// A strip as an image of the world's texture sheet (frame by its index): its bottom-left corner
/// at (left, 1344), its top corners moved down to follow hL and hR.
std::shared_ptr<engine::Image> newTextureStrip(engine::ImageSheetPtr sheet, const TextureStrip& strip);

/// Builds the course of the race's level and returns its group (the race's `levelGroup`); sets
/// the level data of the race (raceProfile, raceLength, courseSpan, finishX, heightTable,
/// obstacleXs, plankVariant, the pickups). Call once per race, with `levelGroup` already in
/// `worldGroup` at its origin.
void buildLevel(GameScene& race);

/// Puts a new finish gem (and crown) at the finish when the one there has been touched, so that
/// a car respawned after taking it can still win.
void restoreFinishGem(GameScene& race);

/// The ground height (y down) at x, content px; constant time. Valid once buildLevel has run.
double groundHeight(const LevelData& level, double x);

/// The y at which a pickup stands over the ground at x.
double pickupHeight(const LevelData& level, double x);

/// The collision handler of every pickup: a touch of the car begins the pickup's effect 100 ms
/// later, once.
void onPickup(GameScene& race, Pickup& self, const engine::physics::CollisionEvent& event);

}  // namespace race
