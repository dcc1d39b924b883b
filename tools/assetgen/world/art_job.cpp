/*
 * Turns a drawing callback into a PNG or JPG job; both makers share one helper and differ only in
 * format.
 */
#include "tools/assetgen/world/art_job.h"

#include <utility>

#include "tools/assetgen/draw/image_job.h"

namespace assetgen {

namespace {

Job seededJob(std::string path, int width, int height, ImageFormat format, DrawFn draw) {
    // Must be read before path is moved from below.
    const std::uint32_t seed = seedOf(path);
    return imageJob(std::move(path), width, height, format, [=](Canvas& canvas) {
        // Built inside the job, so a repeated run starts from the same random sequence.
        Rng rng(seed);
        draw(canvas.cr(), rng);
    });
}

}  // namespace

Job pngJob(std::string path, int width, int height, DrawFn draw) {
    return seededJob(std::move(path), width, height, ImageFormat::Png, std::move(draw));
}

Job jpgJob(std::string path, int width, int height, DrawFn draw) {
    return seededJob(std::move(path), width, height, ImageFormat::Jpg, std::move(draw));
}

}  // namespace assetgen
