#pragma once
/// The race's per-frame update.

namespace race {

class GameScene;

/// One frame of the race: while it runs, fuel burns and the display follows it.
void onFrame(GameScene& race);

}  // namespace race
