#pragma once
/// The garage "garage": the six cars browsed in a window over the current world, the shown car
/// bought when it is not owned, its engine, suspension and tyre levels shown as bars and sold by
/// the upgrade overlay, its paint chosen in the paint overlay, and the race of the current level
/// started with it. Entered only from the level path, which removes it first, so every visit
/// builds it afresh.
///
/// The overlays call back `entracoche` (paint and upgrade) and `actualizamonedas` (upgrade and
/// coin offer) from their hide, with this scene as their parent.

#include <array>
#include <memory>

#include "engine/audio/sound.h"
#include "engine/display/container.h"
#include "engine/display/text.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "screens/coin_counter.h"
#include "screens/price_row.h"
#include "startup/game_state.h"

namespace screens {

/// Car prices in coins, by car number (index 0 unused); car 1 is owned from the first start.
inline constexpr std::array<double, 7> kCarPrices{0, 0, 10000, 20000, 30000, 50000, 80000};

/// The upgrade groups, as the rows carry them top to bottom: 1 engine, 2 suspension, 3 tyres.
inline constexpr int kUpgradeGroups = 3;
/// Cells of a level bar, one per upgrade level.
inline constexpr int kLevelCells = 5;
/// The green of a level cell at or below the car's level.
inline constexpr double kCellGreen[3] = {170 / 255.0, 237 / 255.0, 33 / 255.0};

/// The group's list of upgrade levels: 1 `motores`, 2 `suspensiones`, 3 `tires`.
std::vector<int>& upgradeList(startup::Globals& g, int grupo);

class Garage : public engine::Scene, public CoinCounterScreen {
public:
    /// The module load: the sticky full screen again, the three sounds.
    explicit Garage(startup::Game& game);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    /// Slides the shown car out and brings the car `Ncoche` in, with its lock panel and bars.
    void entracoche();
    void actualizamonedas() override;
    /// Draws the level bars of `Ncoche` in front of everything, replacing the last ones.
    void redibuja();

private:
    void buildCarGroup();
    void buildRows();
    void pulseWrench(const std::shared_ptr<engine::DisplayObject>& wrench);
    void browse(int step);
    void buyCar();
    void openUpgrade(int grupo);
    void start();
    bool owned() const;

    startup::Game& m_game;
    engine::audio::SoundHandle m_cashmachine, m_nocompra, m_aceleron;
    std::shared_ptr<engine::Container> m_window;
    std::shared_ptr<engine::Group> m_car;
    std::shared_ptr<engine::Group> m_lockPanel;
    PriceRow m_lockRow;
    /// Centres of the three level frames, in content px.
    std::array<double, kUpgradeGroups + 1> m_frameX{}, m_frameY{};
    std::shared_ptr<engine::Group> m_bars;
    std::shared_ptr<engine::EmbossedText> m_counter;
};

}  // namespace screens
