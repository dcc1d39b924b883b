#pragma once
/// The small white particle images the emitter definitions name; emitters tint them by colour.

#include <cairo.h>

#include <vector>

namespace assetgen {

struct ParticleTexture {
    const char* file;  ///< at the asset root, e.g. "particle_soft.png"
    int width, height;
    void (*draw)(cairo_t* cr);  ///< on a fresh transparent canvas of width x height
};

const std::vector<ParticleTexture>& particleTextures();

}  // namespace assetgen
