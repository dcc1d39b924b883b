#pragma once
/// The interstitial pacing: at most one interstitial per interval, the interval starting at
/// 1.4 minutes and shortened by 0.05 after each pass while above 1.

#include <string>

namespace startup {

class AdPacing {
public:
    /// Starts the first interval at the set-up time.
    void setUp(double nowMs) {
        timeads = nowMs;
        minminutos = 1.4;
    }

    /// A pass restarts the interval and shortens it, whether or not an ad can be shown; the
    /// caller then shows one. Without a pass, `skipLine` gets the elapsed time and the threshold.
    bool pass(double nowMs, bool conAnuncios, std::string* skipLine);

    double thresholdMs() const { return minminutos * 60 * 1000; }

    double timeads = 0;
    double minminutos = 1.4;
};

}  // namespace startup
