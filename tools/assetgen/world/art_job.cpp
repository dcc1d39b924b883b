#include "tools/assetgen/world/art_job.h"

#include <utility>

namespace assetgen {

Job pngJob(std::string path, int width, int height, DrawFn draw) {
    const std::string seedText = path;
    return {std::move(path), [=](const std::filesystem::path& file) {
                Canvas canvas(width, height);
                Rng rng(seedOf(seedText));
                draw(canvas.cr(), rng);
                canvas.savePng(file);
            }};
}

Job jpgJob(std::string path, int width, int height, DrawFn draw) {
    const std::string seedText = path;
    return {std::move(path), [=](const std::filesystem::path& file) {
                Canvas canvas(width, height);
                Rng rng(seedOf(seedText));
                draw(canvas.cr(), rng);
                canvas.saveJpg(file);
            }};
}

}  // namespace assetgen
