#pragma once
/// The screen art, one family per screen; screen_art.cpp registers them all.

#include "tools/assetgen/registry.h"

namespace assetgen::screens {

void addIntroArt(Jobs& jobs);      // intro/
void addWorldMapArt(Jobs& jobs);   // world map and its settings overlay
void addLevelPathArt(Jobs& jobs);  // level-path tiles, emblems, level buttons
void addGarageArt(Jobs& jobs);     // garage/ and its overlays
void addResultArt(Jobs& jobs);     // result screen
void addEditorArt(Jobs& jobs);     // the level editor's button
void addDialogArt(Jobs& jobs);     // the look of the engine's dialogs

}  // namespace assetgen::screens
