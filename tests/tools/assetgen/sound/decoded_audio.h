#pragma once
// Test helpers: decode an audio asset with libsndfile and measure it.

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/assetgen/asset_checks.h"

namespace assetgen::testing {

using assetcheck::assetRoot;

struct DecodedAudio {
    bool opened = false;
    SF_INFO info{};
    std::vector<float> mono;  ///< channels averaged

    double seconds() const {
        return info.samplerate ? static_cast<double>(info.frames) / info.samplerate : 0.0;
    }
};

inline DecodedAudio decodeAudio(const std::filesystem::path& file) {
    DecodedAudio d;
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &d.info);
    if (!sf) return d;
    d.opened = true;
    std::vector<float> interleaved(static_cast<size_t>(d.info.frames) * d.info.channels);
    const sf_count_t got = sf_readf_float(sf, interleaved.data(), d.info.frames);
    sf_close(sf);
    d.mono.assign(static_cast<size_t>(got), 0.0f);
    for (sf_count_t i = 0; i < got; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < d.info.channels; ++c)
            sum += interleaved[static_cast<size_t>(i) * d.info.channels + c];
        d.mono[static_cast<size_t>(i)] = sum / static_cast<float>(d.info.channels);
    }
    return d;
}

/// The largest difference between neighbouring samples inside the buffer.
inline float largestStep(const std::vector<float>& s) {
    float m = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

/// The step from the last sample back to the first, as a looping player plays it.
inline float joinStep(const std::vector<float>& s) {
    return std::abs(s.front() - s.back());
}

/// Magnitude of the component that completes `cycles` whole cycles over the buffer.
inline double dftMagnitude(const std::vector<float>& s, int cycles) {
    double re = 0.0, im = 0.0;
    const double w = 2.0 * 3.14159265358979323846 * cycles / static_cast<double>(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * static_cast<double>(i));
        im -= s[i] * std::sin(w * static_cast<double>(i));
    }
    return std::hypot(re, im);
}

}  // namespace assetgen::testing
