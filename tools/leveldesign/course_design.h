#pragma once

#include <string>

#include "levels/perfil.h"
#include "levels/world_module.h"
#include "tools/leveldesign/obstacle_plan.h"

namespace leveldesign {

/// Whether level nivel of world mundo opens at the ordinary spacing instead of a flat stretch
/// of wide gaps.
bool opensAtOrdinarySpacing(int mundo, int nivel);

/// One stored level: a raw course from the generator's curve steps, cut to the world's course
/// end, lifted to the level's relief, given a flat wide-spaced start, coded with the planned
/// obstacle runs in pits and level stretches, and thinned to the level's number of points.
/// Throws std::logic_error if the result would not scan into the plan.
levels::perfil designLevel(int mundo, int nivel, const LevelPlan& plan);

/// The twenty levels of a world.
levels::WorldModule designWorld(int mundo);

/// The text of world module "perfiles" + mundo, as the design program writes it.
std::string designWorldText(int mundo);

}  // namespace leveldesign
