#pragma once
/// The profile generator "perfiles_generador", a development tool: when shown it makes twenty
/// random profiles, one for each level 1 to 20, writes them as level records to
/// "perfil mundo 4.txt" in the documents folder and draws them one above the other. It has no
/// controls; nothing in the game opens it (crestline --generate-profiles does).

#include "engine/scene/scene.h"
#include "startup/game_state.h"

namespace tools {

class PerfilesGenerador : public engine::Scene {
public:
    /// The file the run writes; its 4 stands whatever the world.
    static constexpr const char* kFileName = "perfil mundo 4.txt";

    explicit PerfilesGenerador(startup::Game& game) : m_game(game) {}

    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    /// Makes the profile of level n (1..20) into the global `perfil` and draws it as a group of
    /// coloured lines in the view.
    void generaperfil(int n);

private:
    void run();
    void draw(int n);

    startup::Game& m_game;
};

}  // namespace tools
