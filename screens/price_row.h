#pragma once
/// A priced row: the slot "garage/slot.png" with an embossed title, the small coin and the price,
/// and a buy button at its right. The garage's lock panel and every row of the upgrade list share
/// this look and layout.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class DisplayObject;
class EmbossedText;
class Group;
}  // namespace engine

namespace startup {
class Game;
}

namespace screens {

struct PriceRow {
    std::shared_ptr<engine::Group> group;  ///< origin at the slot's centre
    std::shared_ptr<engine::EmbossedText> title, price;
    std::shared_ptr<engine::DisplayObject> coin;
    std::shared_ptr<engine::Button> buy;
};

/// `title` in "Coluna" 42, `price` a plain number in "Coluna" 40; `onBuy` runs on the buy
/// button's release, after the click.
PriceRow makePriceRow(startup::Game& game, const std::string& title, double price,
                      std::function<void()> onBuy);

/// Sets the row's price text, keeping it beside its coin.
void setRowPrice(PriceRow& row, double price);

}  // namespace screens
