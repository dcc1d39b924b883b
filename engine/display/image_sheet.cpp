/*
 * Cuts a picture into a grid of equal frames, counting the whole ones at construction and turning
 * a frame number into a texel rectangle on request.
 */
#include "engine/display/image_sheet.h"

#include "engine/render/assets.h"

#include <algorithm>

namespace engine {

ImageSheet::ImageSheet(PicturePtr picture, int frameWidth, int frameHeight, int frameCount)
    : m_picture(std::move(picture)), m_frameW(std::max(frameWidth, 1)), m_frameH(std::max(frameHeight, 1)) {
    if (!m_picture) return;
    const int scale = m_picture->scale();
    // Integer division drops partial frames: 200 by 100 texels at scale 2 with 32 px frames give 3
    // columns and 1 row.
    m_columns = m_picture->width() / (m_frameW * scale);
    const int fits = m_columns * (m_picture->height() / (m_frameH * scale));
    m_frameCount = frameCount > 0 ? std::min(frameCount, fits) : fits;
}

std::shared_ptr<ImageSheet> ImageSheet::load(Assets& assets, const std::string& file, int frameWidth,
                                             int frameHeight, int frameCount) {
    return std::make_shared<ImageSheet>(assets.displayPicture(file), frameWidth, frameHeight, frameCount);
}

SDL_Rect ImageSheet::frame(int index1) const {
    // Also guards the division below, since a sheet with no columns has no frames.
    if (m_frameCount == 0) return {0, 0, 0, 0};
    const int i = std::clamp(index1, 1, m_frameCount) - 1;
    const int scale = m_picture->scale(), w = m_frameW * scale, h = m_frameH * scale;
    return {(i % m_columns) * w, (i / m_columns) * h, w, h};
}

}  // namespace engine
