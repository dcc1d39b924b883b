// The level editor's one button look; its labels come from the editor in the system font.
#include "tools/assetgen/screens/buttons.h"
#include "tools/assetgen/screens/screen_jobs.h"

namespace assetgen::screens {

void addEditorArt(Jobs& jobs) {
    // Twenty of them stack in two columns of ten, so the button stays under 64 px high.
    for (bool p : {false, true})
        jobs.push_back(pngJob(p ? "button1p.png" : "button1.png", 240, 60, [p](Canvas& c, Rng&) {
            drawButtonBody(c, ButtonShape::Rounded, hex(0x5a7a9a), p, 5);
        }));
}

}  // namespace assetgen::screens
