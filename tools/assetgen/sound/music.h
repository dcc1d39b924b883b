#pragma once
/// The music of musica/: the world map, garage and result screens, four race tracks and the
/// level-path loop of each world, each a minute or more of contrasting sections that loops
/// without a seam.

#include <string>
#include <vector>

#include "tools/assetgen/sound/composer.h"

namespace assetgen::sound {

struct Track {
    std::string name;  ///< file stem under musica/, e.g. "loop3"
    Style style;
};

const std::vector<Track>& musicTracks();

/// The track of a stem; throws std::out_of_range for an unknown one.
const Track& musicTrack(const std::string& name);

}  // namespace assetgen::sound
