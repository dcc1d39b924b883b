#pragma once
/// The colours of the four worlds: 1 green and rainy, 2 warm desert canyon, 3 snow and ice,
/// 4 volcanic with lava. Every world-specific picture takes its palette from here.

#include "tools/assetgen/draw/paint.h"

namespace assetgen {

struct WorldTheme {
    Rgba skyTop, skyMid, skyHorizon;
    Rgba farBack, farFront, farCap;           // distant ranges; caps: snow or lava glow
    Rgba midLight, midDark;                   // middle hills
    Rgba nearColor;                           // near silhouettes (shown half transparent)
    Rgba surfaceLight, surface, surfaceDark;  // grass, sand, snow or ash along the top of the ground
    Rgba soilLight, soil, soilDark;
    Rgba stone;
    Rgba accent;  // flowers, cactus green, ice glint, lava
};

/// world 1..4
const WorldTheme& worldTheme(int world);

}  // namespace assetgen
