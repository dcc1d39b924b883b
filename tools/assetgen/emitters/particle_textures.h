#pragma once
/// The small white particle images the emitter definitions name; emitters tint them by colour.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct ParticleTexture {
    const char* file;  ///< at the asset root, e.g. "particle_soft.png"
    void (*draw)(const std::filesystem::path& file);
};

const std::vector<ParticleTexture>& particleTextures();

}  // namespace assetgen
