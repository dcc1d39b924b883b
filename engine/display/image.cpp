#include "engine/display/image.h"

#include "engine/render/assets.h"
#include "engine/render/render_context.h"

#include <cmath>
#include <vector>

namespace engine {

Image::Image(PicturePtr picture) : m_picture(std::move(picture)) {
    if (m_picture) m_source = {0, 0, m_picture->width(), m_picture->height()};
    m_width = m_source.w;
    m_height = m_source.h;
}

Image::Image(ImageSheetPtr sheet, int frame1) {
    if (sheet && sheet->frameCount() > 0) {
        m_picture = sheet->picture();
        m_source = sheet->frame(frame1);
    }
    m_width = m_source.w;
    m_height = m_source.h;
}

std::shared_ptr<Image> Image::load(Assets& assets, const std::string& file) {
    return std::make_shared<Image>(assets.picture(file));
}

double Image::get(Prop p) const {
    if (const double* s = corners.slot(p)) return *s;
    return DisplayObject::get(p);
}

void Image::set(Prop p, double value) {
    if (double* s = corners.slot(p)) {
        *s = value;
        return;
    }
    DisplayObject::set(p, value);
}

PicturePtr Image::drawnPicture(RenderContext& ctx) const {
    Assets* assets = ctx.assets();
    if (!assets) return m_picture;
    switch (m_effect.kind) {
        case FillEffect::Kind::Hue:
            return std::fmod(m_effect.angleDeg, 360.0) == 0 ? m_picture : assets->hueRotated(m_picture, m_effect.angleDeg);
        case FillEffect::Kind::Blur:
            return assets->blurred(m_picture, m_effect.horizontalSize, m_effect.verticalSize);
        default: return m_picture;
    }
}

void Image::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    if (!m_picture || m_source.w <= 0 || m_source.h <= 0) return;
    const double w = width(), h = height();
    const double x0 = -anchorX * w, y0 = -anchorY * h;
    const bool wobble = m_effect.kind == FillEffect::Kind::Wobble && m_effect.amplitudePx != 0;
    const double margin = (wobble ? std::abs(m_effect.amplitudePx) : 0);
    if (!corners.any()) {
        if (!ctx.inView(RenderContext::transformedBounds(toContent, x0 - margin, y0 - margin, x0 + w + margin,
                                                         y0 + h + margin)))
            return;
    } else {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (int i = 0; i < 4; ++i) {
            minX = std::min(minX, corners.x[i]);
            minY = std::min(minY, corners.y[i]);
            maxX = std::max(maxX, corners.x[i]);
            maxY = std::max(maxY, corners.y[i]);
        }
        if (!ctx.inView(RenderContext::transformedBounds(toContent, x0 + minX - margin, y0 + minY - margin,
                                                         x0 + w + maxX + margin, y0 + h + maxY + margin)))
            return;
    }

    const PicturePtr pic = drawnPicture(ctx);
    SDL_Texture* tex = ctx.texture(pic);
    if (!tex) return;
    const float pw = static_cast<float>(pic->width()), ph = static_cast<float>(pic->height());
    const float u0 = m_source.x / pw, v0 = m_source.y / ph;
    const float u1 = (m_source.x + m_source.w) / pw, v1 = (m_source.y + m_source.h) / ph;
    const SDL_Color color = vertexColor(tint, opacity);
    const SDL_BlendMode mode = sdlBlendMode(blendMode);

    // Local corner positions: top-left, bottom-left, bottom-right, top-right.
    const double cx[4] = {x0 + corners.x[0], x0 + corners.x[1], x0 + w + corners.x[2], x0 + w + corners.x[3]};
    const double cy[4] = {y0 + corners.y[0], y0 + h + corners.y[1], y0 + h + corners.y[2], y0 + corners.y[3]};

    if (!wobble && !corners.any()) {
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) {
            double px = cx[i], py = cy[i];
            toContent.apply(px, py);
            p[i] = {static_cast<float>(px), static_cast<float>(py)};
        }
        ctx.drawQuad(tex, p, u0, v0, u1, v1, color, mode);
        return;
    }

    // A mesh: bilinear between the displaced corners (so the texture bends evenly rather than
    // folding along one diagonal), displaced again by the wobble.
    const int n = wobble ? 12 : 4;
    const double phase = ctx.nowMs() / 1000.0 * 2 * 3.14159265358979323846;
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j) {
        const double t = static_cast<double>(j) / n;
        for (int i = 0; i <= n; ++i) {
            const double s = static_cast<double>(i) / n;
            // corners: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right
            double px = (1 - s) * (1 - t) * cx[0] + (1 - s) * t * cx[1] + s * t * cx[2] + s * (1 - t) * cx[3];
            double py = (1 - s) * (1 - t) * cy[0] + (1 - s) * t * cy[1] + s * t * cy[2] + s * (1 - t) * cy[3];
            if (wobble) {
                px += m_effect.amplitudePx * std::sin(phase + t * 2 * 3.14159265358979323846);
                py += m_effect.amplitudePx * std::sin(phase * 1.3 + s * 2 * 3.14159265358979323846);
            }
            toContent.apply(px, py);
            verts.push_back({{static_cast<float>(px), static_cast<float>(py)},
                             color,
                             {static_cast<float>(u0 + (u1 - u0) * s), static_cast<float>(v0 + (v1 - v0) * t)}});
        }
    }
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(n * n * 6));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    }
    ctx.drawTriangles(tex, verts, idx, mode);
}

}  // namespace engine
