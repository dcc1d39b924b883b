/*
 * Measures the generated pictures by decoding the files on disk, then puts the finished list in
 * place with a rename, so a reader never meets a half-written index.
 */
#include "tools/assetgen/size_index.h"

#include <SDL_image.h>

#include <fstream>
#include <stdexcept>

#include "engine/render/assets.h"

namespace assetgen {

void writeImageSizeIndex(const Jobs& jobs, const std::filesystem::path& out) {
    const std::filesystem::path index = out / engine::kImageSizeIndex;
    const std::filesystem::path part = index.string() + ".part";
    {
        // The inner block closes the stream before the rename below. A throw inside it skips the
        // rename, which leaves an index from an earlier run as it was.
        std::ofstream file(part);
        file << "# path\twidth\theight of every picture, as drawn\n";
        for (const Job& job : jobs) {
            const std::string ext = std::filesystem::path(job.path).extension().string();
            if ((ext != ".png" && ext != ".jpg") || engine::isScaledVariantName(job.path)) continue;
            SDL_Surface* s = IMG_Load((out / job.path).c_str());
            if (!s) throw std::runtime_error("cannot read back " + job.path + ": " + IMG_GetError());
            file << job.path << '\t' << s->w << '\t' << s->h << '\n';
            SDL_FreeSurface(s);
        }
        if (!file) throw std::runtime_error("cannot write " + part.string());
    }
    std::filesystem::rename(part, index);
}

}  // namespace assetgen
