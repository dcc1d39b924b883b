#pragma once

#include "engine/display/color.h"
#include "engine/display/corner_offsets.h"
#include "engine/display/display_object.h"
#include "engine/display/fill_effect.h"
#include "engine/display/image_sheet.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

struct SDL_Texture;

namespace engine {

class AlphaCoverage;
class Assets;

/// A picture, or one frame of an image sheet, drawn as a (possibly distorted) rectangle.
/// Its natural size is the picture's or the frame's in content px (a picture of scale 2 shows at
/// half its texels); setting width or height stretches it. An image whose file is missing has
/// size 0 and draws nothing.
class Image : public DisplayObject {
public:
    explicit Image(PicturePtr picture);
    /// One frame (1-based) of a sheet.
    Image(ImageSheetPtr sheet, int frame1);

    /// Loads through the assets, the variant that fits the window (a missing file prints one console line).
    static std::shared_ptr<Image> load(Assets& assets, const std::string& file);
    /// Loads, places at (x, y) and puts on top of `into`.
    static std::shared_ptr<Image> place(Assets& assets, Group& into, const std::string& file, double x,
                                        double y);

    /// Per-corner displacement in local px (also through Prop::X1..Y4, which transitions use).
    CornerOffsets corners;
    /// Multiplies the picture's colours (1, 1, 1, 1 leaves them).
    Color tint;
    void setFillColor(double r, double g, double b, double a = 1) { tint = {r, g, b, a}; }

    void setFillEffect(const FillEffect& effect) { m_effect = effect; }
    const FillEffect& fillEffect() const { return m_effect; }

    const PicturePtr& picture() const { return m_picture; }

    double get(Prop p) const override;
    void set(Prop p, double value) override;
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;
    /// A moved corner or a wobble may fold the mesh over itself.
    bool drawsFlat() const override {
        return blendMode == BlendMode::Normal && !corners.any() &&
               !(m_effect.kind == FillEffect::Kind::Wobble && m_effect.amplitudePx != 0);
    }

protected:
    /// Shows another part of the picture (sprites change frames this way); keeps the size.
    void setSource(const SDL_Rect& source) { m_source = source; }

private:
    /// The picture to draw: the source one, or its cached effect result.
    PicturePtr drawnPicture(RenderContext& ctx) const;
    /// The shown part in the texels of the picture drawn, which an effect may give at another
    /// scale than the source's (a blur at 1).
    SDL_Rect sourceIn(const Picture& drawn) const;
    /// A mesh in bands of the texel rows of `source` by the picture's coverage, clear ones left
    /// out and opaque ones unblended (when `opaqueShows`: nothing dims it).
    void drawMeshInBands(RenderContext& ctx, const AlphaCoverage& cov, SDL_Texture* tex,
                         const SDL_Rect& source, const std::vector<SDL_Vertex>& verts,
                         const std::vector<int>& idx, float ph, bool opaqueShows) const;
    /// Whether opaque parts of the picture go unblended, apart from the rest. Only for large
    /// pictures: small ones are often drawn many in a row (coins, planks, frames of a sheet), one
    /// batch that two blend modes would split at every one of them. Large as shown: in content px.
    static bool opaqueApart(const Picture& p) {
        return p.width() * p.height() >= 256 * 256 * p.scale() * p.scale();
    }

    PicturePtr m_picture;
    SDL_Rect m_source{0, 0, 0, 0};
    FillEffect m_effect;
};

}  // namespace engine
