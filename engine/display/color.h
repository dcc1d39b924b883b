#pragma once

namespace engine {

/// Colour with channels 0..1, as the game gives it.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
