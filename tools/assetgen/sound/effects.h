#pragma once
/// The one-shot sound effects of mp3/ (clicks, pickups, crashes, jingles), each a short mono sound.

#include <string>
#include <vector>

#include "tools/assetgen/sound/synth.h"

namespace assetgen::sound {

struct Effect {
    const char* name;   ///< file stem under mp3/, e.g. "coin"
    Samples (*make)();  ///< synthesizes the sound, normalized and faded at its end
};

/// Every one-shot effect, in no particular order.
const std::vector<Effect>& effects();

}  // namespace assetgen::sound
