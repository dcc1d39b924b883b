#pragma once
/// Jobs that draw one picture on a fresh canvas and write it, seeded from their own path.

#include <functional>
#include <string>

#include "tools/assetgen/draw/canvas.h"
#include "tools/assetgen/draw/noise.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

/// Draws on a width x height canvas; rng is seeded from the path, so a job's bytes never vary.
using DrawFn = std::function<void(cairo_t* cr, Rng& rng)>;

Job pngJob(std::string path, int width, int height, DrawFn draw);
Job jpgJob(std::string path, int width, int height, DrawFn draw);

// The race art, by family.
void addScenery(Jobs& jobs);    // parallax layers and skies
void addTerrain(Jobs& jobs);    // ground texture bands and end scenery
void addCars(Jobs& jobs);       // bodies, outlines, wheels, driver
void addObstacles(Jobs& jobs);  // planks, gears, bollards, saws, castles, rocks...
void addPickups(Jobs& jobs);    // coin, gems, fuel cell, shield, crown, finish banner
void addEffects(Jobs& jobs);    // stars, puffs, explosions, ground shadow
void addRaceHud(Jobs& jobs);    // gauge, progress bar, pedals, countdown, banners, pause menu

}  // namespace assetgen
