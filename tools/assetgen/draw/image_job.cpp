/*
 * Wraps a paint function into jobs that can be run later, each on a fresh canvas. The plain write
 * is the scaled one at scale 1, and the larger variants are further jobs added to the same list.
 */
#include "tools/assetgen/draw/image_job.h"

#include <stdexcept>
#include <utility>

#include "engine/render/assets.h"

namespace assetgen {

Job imageJob(std::string path, int width, int height, ImageFormat format,
             std::function<void(Canvas&)> paint) {
    // Captures copies, since the job runs after this call has returned.
    auto writeScaled = [=](const std::filesystem::path& file, int scale) {
        Canvas canvas(width, height, scale);
        paint(canvas);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(cairo_status_to_string(cairo_status(canvas.cr())));
        format == ImageFormat::Jpg ? canvas.saveJpg(file) : canvas.savePng(file);
    };
    return {std::move(path), [=](const std::filesystem::path& file) { writeScaled(file, 1); }, writeScaled};
}

void addScaledVariants(Jobs& jobs) {
    // Taken before the list grows, so the variants added here are not scaled again.
    const size_t count = jobs.size();
    for (int scale : engine::kPictureScales) {
        if (scale == 1) continue;
        for (size_t i = 0; i < count; ++i) {
            if (!jobs[i].writeScaled) continue;
            jobs.push_back({engine::scaledVariantName(jobs[i].path, scale),
                            [write = jobs[i].writeScaled, scale](const std::filesystem::path& file) {
                                write(file, scale);
                            },
                            {}});
        }
    }
}

}  // namespace assetgen
