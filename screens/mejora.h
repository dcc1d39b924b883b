#pragma once
/// The upgrade overlay "mejora", opened by the garage over itself for the shown car `Ncoche`: the
/// levels above the car's level in one upgrade group, each sold at its own price. A purchase
/// closes it; on closing after one it has the garage bring the car in again and pop its counter.
///
/// Parameters: `grupo`, the upgrade group (1 engine, 2 suspension, 3 tyres).

#include <array>
#include <memory>

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "startup/game_state.h"

namespace screens {

/// Price in coins of each target level (index 0 unused): buying level i costs this alone.
inline constexpr std::array<double, 6> kUpgradePrices{0, 2000, 5000, 10000, 20000, 40000};

class Mejora : public engine::Scene {
public:
    /// The module load (every opening): the car's three levels, the purchase sounds.
    explicit Mejora(startup::Game& game);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

private:
    void buildList();
    void buy(int level);

    startup::Game& m_game;
    int m_grupo = 1;
    /// The car's levels in the three groups when the overlay was loaded (index 0 unused).
    std::array<int, 4> m_levels{};
    bool m_bought = false;
    engine::audio::SoundHandle m_cashmachine, m_nocompra;
};

}  // namespace screens
