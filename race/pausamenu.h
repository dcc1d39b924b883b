#pragma once
/// The pause menu: the group the race puts in front of its scene while it is paused, with the
/// buttons to resume, to restart the level and to go to the world map.

#include <functional>
#include <memory>

#include "engine/display/image.h"
#include "engine/widgets/widgets.h"

namespace startup {
class Game;
}

namespace race {

class PausaMenu {
public:
    /// The game and the widgets must outlive the menu.
    PausaMenu(startup::Game& game, engine::Widgets& widgets) : m_game(game), m_widgets(widgets) {}

    /// Builds the menu (dim, frame, three buttons animated in, the console sound) and returns
    /// its group; the caller puts it into its view. The resume button calls `resumeGame` and then
    /// removes the group.
    std::shared_ptr<engine::Group> NewMenuPausa(std::function<void()> resumeGame);

    // Set again by every NewMenuPausa.
    std::shared_ptr<engine::Image> marco;
    std::shared_ptr<engine::Button> ResumeButton, RestartButton, HomeButton;

private:
    startup::Game& m_game;
    engine::Widgets& m_widgets;
};

}  // namespace race
