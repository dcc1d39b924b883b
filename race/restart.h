#pragma once
/// The scene "restart": a black screen that leaves the race and enters it again, so that "game"
/// is built afresh with the same world, level and car.

#include "engine/display/shape.h"
#include "engine/scene/scene.h"

namespace startup {
class Game;
}

namespace race {

class RestartScene : public engine::Scene {
public:
    explicit RestartScene(startup::Game& game) : m_game(game) {}
    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;

private:
    startup::Game& m_game;
};

}  // namespace race
