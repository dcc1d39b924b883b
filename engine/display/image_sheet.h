#pragma once

#include "engine/render/picture.h"

#include <SDL_rect.h>

#include <memory>
#include <string>

namespace engine {

class Assets;

/// A picture cut into equal frames, numbered from 1 left to right, then top to bottom. Frame
/// sizes are in content px: on a picture of scale 2 a frame is twice as many texels each way.
class ImageSheet {
public:
    /// `frameCount` 0 takes every whole frame that fits; more than fit is cut down to what fits.
    ImageSheet(PicturePtr picture, int frameWidth, int frameHeight, int frameCount);
    /// Loads the picture through the assets (the variant that fits the window); a missing file
    /// gives a sheet of no frames.
    static std::shared_ptr<ImageSheet> load(Assets& assets, const std::string& file, int frameWidth,
                                            int frameHeight, int frameCount);

    const PicturePtr& picture() const { return m_picture; }
    int frameCount() const { return m_frameCount; }
    int frameWidth() const { return m_frameW; }
    int frameHeight() const { return m_frameH; }
    /// Texel rectangle of a 1-based frame, clamped into 1..frameCount.
    SDL_Rect frame(int index1) const;

private:
    PicturePtr m_picture;
    int m_frameW, m_frameH;
    int m_columns = 0, m_frameCount = 0;
};

using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

}  // namespace engine
