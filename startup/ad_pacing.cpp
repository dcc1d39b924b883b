/*
 * Grants or refuses an interstitial by the time since the last pass.
 */
#include "startup/ad_pacing.h"

#include <cstdio>

namespace startup {

bool AdPacing::pass(double nowMs, bool conAnuncios, std::string* skipLine) {
    const double elapsed = nowMs - timeads;
    const double threshold = thresholdMs();
    if (elapsed > threshold && conAnuncios) {
        // The first pass needs more than 84000 ms, the next more than 81000.
        if (minminutos > 1) minminutos -= 0.05;
        timeads = nowMs;
        return true;
    }
    if (skipLine) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.14g\t%.14g", elapsed, threshold);
        *skipLine = buf;
    }
    return false;
}

}  // namespace startup
