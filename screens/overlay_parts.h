#pragma once
/// What the overlays over the screens share: the dim over the screen below, the opening sound
/// and the close with a fade.

namespace engine {
class Group;
}

namespace startup {
class Game;
}

namespace screens {

/// A black 1136 x 640 rectangle at alpha 0.7, centred on the content area.
void addOverlayDim(engine::Group& view, const startup::Game& game);
/// Loads "mp3/consola.mp3" and plays it when sound effects are on.
void playConsola(startup::Game& game);
/// A button's close: the click, then the open overlay fades out in 300 ms.
void closeOverlay(startup::Game& game);

}  // namespace screens
