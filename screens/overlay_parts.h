#pragma once
/// What the garage's overlays share: the dim over the screen below, the parchment, the close
/// button at the top right, and the opening sound.

#include <functional>
#include <memory>

namespace engine {
class Button;
class Group;
}  // namespace engine

namespace startup {
class Game;
}

namespace screens {

/// A black rectangle at alpha 0.7 over the whole content area.
void addDim(startup::Game& game, engine::Group& into);
/// "images/pergamin.png" at the centre.
void addParchment(startup::Game& game, engine::Group& into);
/// "garage/botclose.png" at the parchment's top right; plays the click, then closes the open
/// overlay with a fade of 300 ms.
std::shared_ptr<engine::Button> addCloseButton(startup::Game& game, engine::Group& into);
/// Loads "mp3/consola.mp3" and plays it when sound effects are on.
void playOverlaySound(startup::Game& game);

}  // namespace screens
