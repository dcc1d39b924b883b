#pragma once
/// The settings overlay "gamesettings", opened by the world map: two on/off switches for sound
/// effects and music, each press stored in the saved record at once, and a done button. It calls
/// nothing on the screen below when it closes.

#include <memory>

#include "engine/scene/scene.h"
#include "engine/widgets/on_off_switch.h"

namespace startup {
class Game;
}

namespace screens {

class Gamesettings : public engine::Scene {
public:
    explicit Gamesettings(startup::Game& game) : m_game(game) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;

private:
    /// Each runs at the press, while the switch still shows the state before the change.
    void onSoundPress(bool shownOn);
    void onMusicPress(bool shownOn);

    startup::Game& m_game;
};

}  // namespace screens
