#pragma once
/// The paint overlay "color", opened by the garage over itself: the shown car in nine hues on a
/// 3 x 3 grid; a touch ending on one stores its angle for the car, free of charge and whether the
/// car is owned or not. Closing, with or without a choice, has the garage bring the car in again.

#include <array>

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "startup/game_state.h"

namespace screens {

/// The hue of paint k (1..9): (k - 1) x 40 degrees; paint 1 is the car's own colours.
inline double paintAngle(int k) {
    return (k - 1) * 360.0 / 9;
}

class Color : public engine::Scene {
public:
    /// The module load (every opening): the nine cell centres, the opening sound.
    explicit Color(startup::Game& game);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    struct Cell {
        double x = 0, y = 0;
    };
    /// Centre of paint k (1..9), row by row from the top left.
    const Cell& cell(int k) const { return m_cells.at(k - 1); }

private:
    void choose(int k);

    startup::Game& m_game;
    std::array<Cell, 9> m_cells{};
    bool m_chosen = false;
    engine::audio::SoundHandle m_consola;
};

}  // namespace screens
