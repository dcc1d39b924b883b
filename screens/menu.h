#pragma once
/// The world map "menu": the four world signs (entered when unlocked, bought when the balance
/// covers their price), the balance, and the settings, records and more-apps buttons. On every
/// entry it plays its music, signs in to the game services and counts toward the rate prompt.

#include <array>
#include <memory>

#include "engine/audio/sound.h"
#include "engine/display/text.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "screens/coin_counter.h"
#include "startup/game_state.h"

namespace screens {

/// World prices in coins, by world number (index 0 unused).
inline constexpr std::array<double, 5> kWorldPrices{0, 20000, 40000, 80000, 60000};

struct SignPosition {
    double x = 0, y = 0;
};
/// Where the sign of world i (1..4) hangs, for the content size and the visible-area offset.
SignPosition signPosition(int world, double ANCHO, double ALTO, double LEFT);

class Menu : public engine::Scene, public CoinCounterScreen {
public:
    /// The module load: prints "MENU", loads the purchase sounds, sets the sticky full screen.
    explicit Menu(startup::Game& game);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    void actualizamonedas() override;

private:
    void onWorldRelease(int world);
    void signIn();
    void askForRating();

    startup::Game& m_game;
    engine::audio::SoundHandle m_cashmachine, m_nocompra;
    std::shared_ptr<engine::EmbossedText> m_counter;
    std::array<std::shared_ptr<engine::Button>, 5> m_signs;
};

}  // namespace screens
