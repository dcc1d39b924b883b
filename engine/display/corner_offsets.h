#pragma once

#include "engine/display/display_object.h"

namespace engine {

/// Displacement of the four corners of a rectangle, local px: corner 1 top-left, 2 bottom-left,
/// 3 bottom-right, 4 top-right (the order of Prop::X1..Y4).
struct CornerOffsets {
    double x[4] = {0, 0, 0, 0};
    double y[4] = {0, 0, 0, 0};

    bool any() const {
        for (int i = 0; i < 4; ++i) {
            if (x[i] != 0 || y[i] != 0) return true;
        }
        return false;
    }
    /// The slot of a corner property, or nullptr for any other property.
    double* slot(Prop p) {
        switch (p) {
            case Prop::X1:
                return &x[0];
            case Prop::Y1:
                return &y[0];
            case Prop::X2:
                return &x[1];
            case Prop::Y2:
                return &y[1];
            case Prop::X3:
                return &x[2];
            case Prop::Y3:
                return &y[2];
            case Prop::X4:
                return &x[3];
            case Prop::Y4:
                return &y[3];
            default:
                return nullptr;
        }
    }
    const double* slot(Prop p) const { return const_cast<CornerOffsets*>(this)->slot(p); }
};

}  // namespace engine
