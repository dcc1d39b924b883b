#pragma once

namespace engine {

/// A fill effect of an image or sprite. Hue and blur are computed once per picture and parameters
/// (on the CPU, cached); wobble moves a mesh every frame.
struct FillEffect {
    enum class Kind { None, Hue, Blur, Wobble };
    Kind kind = Kind::None;
    double angleDeg = 0;                          ///< Hue: rotation of the colours, degrees
    double horizontalSize = 0, verticalSize = 0;  ///< Blur: kernel radius per axis, px
    double amplitudePx = 0;                       ///< Wobble: displacement of the mesh, content px

    static FillEffect hue(double angleDeg) { return {Kind::Hue, angleDeg, 0, 0, 0}; }
    static FillEffect blur(double h, double v) { return {Kind::Blur, 0, h, v, 0}; }
    static FillEffect wobble(double amplitudePx) { return {Kind::Wobble, 0, 0, 0, amplitudePx}; }
};

}  // namespace engine
