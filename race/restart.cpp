#include "race/restart.h"

#include "startup/game.h"

namespace race {

void RestartScene::create(const engine::SceneEvent&) {
    auto black = std::make_shared<engine::Rect>(1136, 640);
    black->x = m_game.g.ANCHO / 2, black->y = m_game.g.ALTO / 2;
    black->setFillColor(0, 0, 0);
    view().insert(black);
}

void RestartScene::show(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Did) return;
    auto& scenes = m_game.engine.scenes();
    scenes.removeScene("game");
    scenes.gotoScene("game", {engine::SceneEffect::Fade, 300, {}});
}

}  // namespace race
