#pragma once
/// Every asset file is one job: a path under the asset root and a function that writes it.
/// Jobs run in parallel, so a job writes only its own file and draws only from its own inputs
/// (no shared random state: seed from the path when variety is wanted).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
    std::string path;  ///< relative to the asset root, e.g. "mundo1/01.png"
    std::function<void(const std::filesystem::path& file)> write;
    /// A picture's job also draws it `scale` times larger from the same art; empty for other files.
    std::function<void(const std::filesystem::path& file, int scale)> writeScaled;
};

using Jobs = std::vector<Job>;

/// Adds, after the jobs there are, one job per picture and larger scale of engine::kPictureScales
/// that writes its variant (engine::scaledVariantName: "mundo1/01@2x.png").
void addScaledVariants(Jobs& jobs);

/// Where the text inputs (emitter definitions and the like) are read from.
struct Inputs {
    std::filesystem::path dir;
};

// Each family of assets adds its jobs here; main runs them all.
void addWorldArt(Jobs& jobs, const Inputs& in);         // mundo1..4/, coches/, race images under images/
void addScreenArt(Jobs& jobs, const Inputs& in);        // garage/, intro/, menu and path images, buttons
void addSoundAndMusic(Jobs& jobs, const Inputs& in);    // mp3/, musica/
void addEmittersAndFont(Jobs& jobs, const Inputs& in);  // *.json emitters, particle textures, the font

}  // namespace assetgen
