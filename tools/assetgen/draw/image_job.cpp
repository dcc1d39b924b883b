#include "tools/assetgen/draw/image_job.h"

#include <stdexcept>
#include <utility>

namespace assetgen {

Job imageJob(std::string path, int width, int height, ImageFormat format,
             std::function<void(Canvas&)> paint) {
    return {std::move(path), [=](const std::filesystem::path& file) {
                Canvas canvas(width, height);
                paint(canvas);
                if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
                    throw std::runtime_error(cairo_status_to_string(cairo_status(canvas.cr())));
                format == ImageFormat::Jpg ? canvas.saveJpg(file) : canvas.savePng(file);
            }};
}

}  // namespace assetgen
