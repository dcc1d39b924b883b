#pragma once
/// The six race cars put together as the race puts them together, so that every other picture
/// of a car (the showroom, the intro) is the very car the player drives.

#include <cairo.h>

namespace assetgen {

constexpr int kRaceCarCount = 6;

/// Car `car` (1..6) drawn around its origin, the user-space (0, 0) of cr, facing right and
/// unpainted: each part in its own layer and at its place in the race rig, back to front (with
/// `driver` the fox's head and torso), the body, the rear wheel and the front wheel.
void drawAssembledCar(cairo_t* cr, int car, bool driver);

/// The box drawAssembledCar inks, in px from the car origin.
struct CarBox {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};
CarBox assembledCarBox(int car, bool driver);

}  // namespace assetgen
