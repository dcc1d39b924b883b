#pragma once
/// The finish gems: seven animated gem sprites, one for each gem number.

#include <memory>
#include <string>

#include "engine/display/sprite.h"
#include "engine/render/assets.h"

namespace race {

/// A gem sprite with its colour word.
class GemSprite : public engine::Sprite {
public:
    using engine::Sprite::Sprite;
    std::string gemType;
};

/// Gem n (1..7): "images/gem" + n + ".png", 20 frames of 64 x 64 looping, alpha 0.8, playing, in
/// no group yet.
std::shared_ptr<GemSprite> newGem(engine::SpriteRegistry& sprites, engine::Assets& assets, int n);

}  // namespace race
