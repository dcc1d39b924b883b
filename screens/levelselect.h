#pragma once
/// The level path "levelselect": the twenty levels of world `mundo` along a wavy dashed path that
/// scrolls sideways over the world's landscape. Levels 1 to `nivel` are open; the first accepted
/// release on one starts its race 400 ms later. Back goes to the world map, the car to the garage.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "startup/game_state.h"

namespace screens {

/// Horizontal distance between levels; level i stands at LEFT + kLevelSpacing * i.
inline constexpr double kLevelSpacing = 220;
/// Dashes of the path: k = 15, 17, ..., 299.
inline constexpr int kFirstDash = 15, kLastDash = 299;

/// The path's height at content x in world `mundo`.
double pathY(double x, int mundo, double ALTO);

/// The picture of level i's button for the current `nivel`: won, current or locked.
std::string levelLook(int level, int nivel);

class Levelselect : public engine::Scene {
public:
    /// The module load (every entry, since every entry removes the scene first).
    explicit Levelselect(startup::Game& game);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    /// The content position the show-time scroll goes to: the current level where level 2
    /// stands unscrolled, also where that lies outside the scroll range (nivel 1, 19 to 21).
    double scrollTarget() const;
    engine::ScrollView& scrollView() const { return *m_scroll; }

private:
    void onLevelRelease(int level);
    void pulse(const std::shared_ptr<engine::Button>& button);

    startup::Game& m_game;
    /// "EDITAR" sends level releases to the level editor; empty (off) unless the run asks for it.
    std::string m_modoEditar;
    bool m_chosen = false;
    engine::audio::SoundHandle m_levelSound;
    std::shared_ptr<engine::ScrollView> m_scroll;
    std::array<std::shared_ptr<engine::Button>, 21> m_levels;
};

}  // namespace screens
