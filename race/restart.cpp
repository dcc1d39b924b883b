/*
 * Fills the view with black on create, then asks for the game scene with a 300 ms fade; show
 * ignores other phases than Did, so that request is made once per showing.
 */
#include "race/restart.h"

#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace race {

void RestartScene::create(const engine::SceneEvent&) {
    auto black = std::make_shared<engine::Rect>(1136, 640);
    black->x = m_game.g.ANCHO / 2, black->y = m_game.g.ALTO / 2;
    black->setFillColor(0, 0, 0);
    view().insert(black);
}

void RestartScene::show(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Did) return;
    startup::scene::enterAfresh(m_game.engine.scenes(), startup::scene::kGame,
                                {engine::SceneEffect::Fade, 300, {}});
}

}  // namespace race
