#pragma once
/// What the overlays share: the dim over the screen below, the parchment, the close button at the
/// top right, the close with a fade, and the opening sound.

#include <functional>
#include <memory>

namespace engine {
class Button;
class Group;
class ScrollView;
}  // namespace engine

namespace startup {
class Game;
}

namespace screens {

/// A black rectangle at alpha 0.7 over the whole content area.
void addDim(startup::Game& game, engine::Group& into);
/// "images/pergamin.png" at the centre.
void addParchment(startup::Game& game, engine::Group& into);
/// "garage/botclose.png" (named "close") at the parchment's top right, closing with closeOverlay.
std::shared_ptr<engine::Button> addCloseButton(startup::Game& game, engine::Group& into);
/// The overlays' lists: scrolling up and down only, with no background, put on top of `into`.
std::shared_ptr<engine::ScrollView> addVerticalList(startup::Game& game, engine::Group& into, double left,
                                                    double top, double width, double height,
                                                    double scrollHeight);
/// A button's close: the click, then the open overlay fades out in 300 ms.
void closeOverlay(startup::Game& game);
/// Loads "mp3/consola.mp3" and plays it when sound effects are on.
void playOverlaySound(startup::Game& game);

}  // namespace screens
