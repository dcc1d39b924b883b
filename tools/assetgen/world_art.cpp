/*
 * Appends the world pictures to the caller's job list, group after group, without consulting
 * Inputs.
 */
#include "tools/assetgen/registry.h"
#include "tools/assetgen/world/art_job.h"

namespace assetgen {

void addWorldArt(Jobs& jobs, const Inputs&) {
    addScenery(jobs);
    addTerrain(jobs);
    addCars(jobs);
    addObstacles(jobs);
    addPickups(jobs);
    addEffects(jobs);
    addRaceHud(jobs);
}

}  // namespace assetgen
