/*
 * Builds the gem of a given number, taking its cycle time and colour word from kGems and its sheet
 * and sequence names from the number.
 */
#include "race/gems.h"

#include <array>

namespace race {

namespace {

struct GemRow {
    double cycleMs;
    const char* gemType;
};

constexpr std::array<GemRow, 7> kGems{{
    {1600, "blue"},
    {1700, "red"},
    {1800, "green"},
    {1900, "red"},
    {1850, "yellow"},
    {1750, "purple"},
    {1650, "white"},
}};

}  // namespace

std::shared_ptr<GemSprite> newGem(engine::SpriteRegistry& sprites, engine::Assets& assets, int n) {
    // n must be 1 to 7; at() throws std::out_of_range for anything else, 0 included, since n - 1
    // then wraps to a huge index.
    const GemRow& row = kGems.at(static_cast<size_t>(n - 1));
    const std::string number = std::to_string(n);
    auto sheet = engine::ImageSheet::load(assets, "images/gem" + number + ".png", 64, 64, 20);
    engine::SpriteSequence seq;
    seq.name = "jewel" + number;
    seq.start = 1;
    seq.count = 20;
    seq.timeMs = row.cycleMs;
    seq.loopCount = 0;
    auto gem = std::make_shared<GemSprite>(&sprites, sheet, std::vector{seq});
    gem->gemType = row.gemType;
    gem->alpha = 0.8;
    gem->play();
    return gem;
}

}  // namespace race
