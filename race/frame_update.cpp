#include "race/frame_update.h"

#include "race/game.h"

namespace race {

void onFrame(GameScene& r) {
    if (!r.racing) return;
    if (r.fuel > -1) r.fuel -= 0.01;
    r.updateFuelGauge();
    r.updateClock();
}

}  // namespace race
