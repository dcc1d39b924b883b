/*
 * Builds one line of a shop list: slot, title, coin, price and buy button in a group that the
 * caller places. The row knows nothing of balances: a release plays the click and calls onBuy,
 * which decides on the sale. layOut spaces the coin and price, at creation and after setRowPrice.
 */
#include "screens/price_row.h"

#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/widgets/button.h"
#include "screens/screen_text.h"
#include "startup/game_state.h"

namespace screens {

namespace {

// Within the 460 px slot: the title from its left edge, the buy button against its right edge
// and the coin with its price centred in the room between.
constexpr double kTitleX = -208, kBuyRight = 224, kBuyScale = 0.7, kCoinGap = 6;

// With a title 150 wide and a button 160 wide, the room runs from -58 to 224 - 112 = 112. A coin
// of 40 and a price of 94 take 140, so they start at -43 and leave 15 px on either side.
void layOut(PriceRow& row) {
    const double from = kTitleX + row.title->width();
    const double to = kBuyRight - row.buy->width() * kBuyScale;
    const double w = row.coin->width() + kCoinGap + row.price->width();
    const double left = (from + to - w) / 2;
    row.coin->x = left + row.coin->width() / 2;
    row.price->x = left + row.coin->width() + kCoinGap;
}

}  // namespace

PriceRow makePriceRow(startup::Game& game, const std::string& title, double price,
                      std::function<void()> onBuy) {
    auto& assets = game.platform.assets();
    PriceRow row;
    row.group = std::make_shared<engine::Group>();
    row.group->insert(engine::Image::load(assets, "garage/slot.png"));

    row.title = std::make_shared<engine::EmbossedText>(assets, title, "Coluna", 42);
    row.title->name = "title";
    row.title->anchorX = 0;
    row.title->x = kTitleX;
    row.title->y = 2;
    row.group->insert(row.title);

    row.coin = engine::Image::load(assets, "garage/score.png");
    row.group->insert(row.coin);
    row.price = std::make_shared<engine::EmbossedText>(assets, numberText(price), "Coluna", 40);
    row.price->name = "price";
    row.price->anchorX = 0;
    row.price->y = 2;
    row.group->insert(row.price);

    engine::ButtonOptions o;
    o.defaultFile = "garage/buy.png";
    o.overFile = "garage/buyp.png";
    o.anchorX = 1;
    o.x = kBuyRight;
    // The handler owns the moved callback. An empty onBuy would throw when called, so callers must
    // pass a real one.
    o.onRelease = [&game, onBuy = std::move(onBuy)](const engine::ButtonEvent&) {
        game.playClick();
        onBuy();
    };
    row.buy = game.widgets.newButton(o);
    row.buy->name = "buy";
    row.buy->xScale = row.buy->yScale = kBuyScale;
    row.group->insert(row.buy);
    // Comes last because it reads the widths of the title, coin, price and button.
    layOut(row);
    return row;
}

void setRowPrice(PriceRow& row, double price) {
    row.price->setText(numberText(price));
    // A new text has a new width, so without this the coin and price would sit off centre.
    layOut(row);
}

}  // namespace screens
