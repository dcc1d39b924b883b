#pragma once
/// The coin-offer overlay "morecoins", opened by the world map and the garage when the balance
/// cannot pay: 5000 coins for a watched rewarded video. Whenever it closes (its close button, or
/// the reward of a watched video) it refreshes the coin counter of the screen below through
/// CoinCounterScreen.

#include <memory>

#include "engine/scene/scene.h"

namespace engine {
class EmbossedText;
class Group;
}  // namespace engine

namespace startup {
class Game;
}

namespace screens {

class Morecoins : public engine::Scene {
public:
    /// The list of offers: 368 px high from this y, scrolling over 1440 px.
    static constexpr double kListTop = 182, kListHeight = 368, kListScrollHeight = 1440;

    explicit Morecoins(startup::Game& game) : m_game(game) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

private:
    std::shared_ptr<engine::Group> videoOffer(double width);
    void onOffer(int option);

    startup::Game& m_game;
};

}  // namespace screens
