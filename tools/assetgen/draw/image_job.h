#pragma once
/// A job that draws one picture on a fresh canvas and writes it as PNG or JPEG.

#include <functional>
#include <string>

#include "tools/assetgen/draw/canvas.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

enum class ImageFormat { Png, Jpg };

/// paint runs on a width x height canvas when the job runs (at scale 1; writeScaled gives it
/// larger ones); a cairo error left on the canvas fails the job instead of writing a half-drawn file.
Job imageJob(std::string path, int width, int height, ImageFormat format, std::function<void(Canvas&)> paint);

}  // namespace assetgen
