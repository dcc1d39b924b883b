/*
 * Draws each frame inside its own clipped and shifted cell, restoring the context afterwards so
 * clips and offsets do not pile up from frame to frame.
 */
#include "tools/assetgen/draw/sheet.h"

namespace assetgen {

void forEachFrame(cairo_t* cr, int count, double frameW, double frameH,
                  const std::function<void(int)>& draw) {
    for (int f = 0; f < count; ++f) {
        cairo_save(cr);
        cairo_rectangle(cr, f * frameW, 0, frameW, frameH);
        cairo_clip(cr);
        cairo_translate(cr, f * frameW, 0);
        draw(f);
        cairo_restore(cr);
    }
}

}  // namespace assetgen
