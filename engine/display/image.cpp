/*
 * Draws a picture or one sheet frame as a textured rectangle, by the simplest route its state
 * allows. Drawing first drops what lies out of view, then gets the picture to show (the source or
 * an effect's result) and its texture. With unmoved corners and no wobble it goes out as parts or
 * as one quad. Otherwise a grid mesh is built, and only an unwobbled, convex, normally blended one
 * is split into bands by coverage. The source rectangle is in texels while width and height are in
 * content px, so the picture's scale links the two.
 */
#include "engine/display/image.h"

#include "engine/render/alpha_coverage.h"
#include "engine/render/assets.h"
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace engine {

// A null picture leaves the source rectangle at zero, which draw() takes as nothing to show.
// Otherwise the whole picture is the source: 200 texels at scale 2 give a width of 100 content px.
Image::Image(PicturePtr picture) : m_picture(std::move(picture)) {
    if (!m_picture) return;
    m_source = {0, 0, m_picture->width(), m_picture->height()};
    m_width = static_cast<double>(m_source.w) / m_picture->scale();
    m_height = static_cast<double>(m_source.h) / m_picture->scale();
}

Image::Image(ImageSheetPtr sheet, int frame1) {
    // Leaving here keeps m_picture null, so a null sheet or one without frames makes an image that
    // draws nothing.
    if (!sheet || sheet->frameCount() <= 0) return;
    m_picture = sheet->picture();
    m_source = sheet->frame(frame1);
    // Frame sizes are already in content px, so nothing is divided by the scale here, while
    // m_source from the sheet is in texels.
    m_width = sheet->frameWidth();
    m_height = sheet->frameHeight();
}

std::shared_ptr<Image> Image::load(Assets& assets, const std::string& file) {
    return std::make_shared<Image>(assets.displayPicture(file));
}

// The result is never null: a missing file still gives an image object, placed in the group.
std::shared_ptr<Image> Image::place(Assets& assets, Group& into, const std::string& file, double x,
                                    double y) {
    auto image = load(assets, file);
    image->x = x;
    image->y = y;
    into.insert(image);
    return image;
}

double Image::get(Prop p) const {
    // A null slot means the property is not a corner offset and belongs to the base class. set()
    // routes the same way, so a value written through a property is read back from the same place.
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

// Wobble falls to the default case because it moves only the mesh and needs no other picture.
// Without assets there is nowhere to get an effect result from, so the source picture is shown as
// it is.
PicturePtr Image::drawnPicture(RenderContext& ctx) const {
    Assets* assets = ctx.assets();
    if (!assets) return m_picture;
    switch (m_effect.kind) {
        case FillEffect::Kind::Hue:
            // Whole turns such as 0, 360 or -720 change no colour, so they skip making a rotated
            // copy.
            return std::fmod(m_effect.angleDeg, 360.0) == 0
                       ? m_picture
                       : assets->hueRotated(m_picture, m_effect.angleDeg);
        case FillEffect::Kind::Blur:
            return assets->blurred(m_picture, m_effect.horizontalSize, m_effect.verticalSize);
        default:
            return m_picture;
    }
}

namespace {

using State = AlphaCoverage::State;

struct Triangles {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace

void Image::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    if (!m_picture || m_source.w <= 0 || m_source.h <= 0) return;
    const double w = width(), h = height();
    const double x0 = -anchorX * w, y0 = -anchorY * h;
    const bool wobble = m_effect.kind == FillEffect::Kind::Wobble && m_effect.amplitudePx != 0;
    // The sine terms stay within -1..1, so the amplitude bounds how far a wobble can push any
    // point out of the box.
    const double margin = (wobble ? std::abs(m_effect.amplitudePx) : 0);
    if (!corners.any()) {
        if (!ctx.inView(RenderContext::transformedBounds(toContent, x0 - margin, y0 - margin, x0 + w + margin,
                                                         y0 + h + margin)))
            return;
    } else {
        // The extremes start at 0, so offsets can only grow the box. With x offsets 5, 0, 0 and -3
        // it runs from x0 - 3 to x0 + w + 5, which may be larger than the real shape but never
        // cuts into it.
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

    // Fetched only after the view test, so an image out of view asks for no effect result and no
    // texture.
    const PicturePtr pic = drawnPicture(ctx);
    SDL_Texture* tex = ctx.texture(pic);
    if (!tex) return;
    const float pw = static_cast<float>(pic->width()), ph = static_cast<float>(pic->height());
    const SDL_Rect source = sourceIn(*pic);
    // Texture coordinates are fractions of the picture actually drawn, so the source rectangle
    // must be in that picture's texels, not the original's.
    const float u0 = source.x / pw, v0 = source.y / ph;
    const float u1 = (source.x + source.w) / pw, v1 = (source.y + source.h) / ph;
    const SDL_Color color = vertexColor(tint, opacity);
    const SDL_BlendMode mode = sdlBlendMode(blendMode);

    // Local corner positions: top-left, bottom-left, bottom-right, top-right.
    const double cx[4] = {x0 + corners.x[0], x0 + corners.x[1], x0 + w + corners.x[2], x0 + w + corners.x[3]};
    const double cy[4] = {y0 + corners.y[0], y0 + h + corners.y[1], y0 + h + corners.y[2], y0 + corners.y[3]};

    if (!wobble && !corners.any()) {
        // Only plain blending may leave clear parts out and draw opaque ones unblended.
        const bool parts =
            blendMode == BlendMode::Normal && toContent.b == 0 && toContent.c == 0 &&
            source.w * source.h >= RenderContext::kPartsMinTexels * pic->scale() * pic->scale();
        // Parts need an unrotated, unskewed transform (b and c are 0) and a large enough source.
        // The limit is multiplied by the scale squared, so it is measured in content px. Without
        // coverage the single quad below is used.
        if (const AlphaCoverage* cov = parts ? ctx.coverage(pic) : nullptr) {
            ctx.drawParts(tex, *cov, pw, ph, source, x0, y0, w, h, toContent, color, opaqueApart(*pic));
            return;
        }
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
    // One full turn a second: at 250 ms the phase is a quarter turn. The vertical wave runs 1.3
    // times as fast, so the two do not move in step.
    const double phase = ctx.nowMs() / 1000.0 * 2 * 3.14159265358979323846;
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j) {
        const double t = static_cast<double>(j) / n;
        for (int i = 0; i <= n; ++i) {
            const double s = static_cast<double>(i) / n;
            // corners: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right
            double px = (1 - s) * (1 - t) * cx[0] + (1 - s) * t * cx[1] + s * t * cx[2] + s * (1 - t) * cx[3];
            // The four weights add up to 1 at every s and t, so the grid's outer corners land
            // exactly on the displaced corners.
            double py = (1 - s) * (1 - t) * cy[0] + (1 - s) * t * cy[1] + s * t * cy[2] + s * (1 - t) * cy[3];
            if (wobble) {
                px += m_effect.amplitudePx * std::sin(phase + t * 2 * 3.14159265358979323846);
                py += m_effect.amplitudePx * std::sin(phase * 1.3 + s * 2 * 3.14159265358979323846);
            }
            // The wobble is added before this transform, so its amplitude scales and turns with
            // the object.
            toContent.apply(px, py);
            verts.push_back(
                {{static_cast<float>(px), static_cast<float>(py)},
                 color,
                 {static_cast<float>(u0 + (u1 - u0) * s), static_cast<float>(v0 + (v1 - v0) * t)}});
        }
    }
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(n * n * 6));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Vertices are stored row by row, n + 1 to a row. With n = 4, j = 1 and i = 2, a is 7,
            // b is 8, c below a is 12 and d is 13.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    }
    // Bands may go in any order only where the mesh does not fold over itself: on a convex quad.
    bool convex = true;
    // Going round the corners in their stored order, every turn of an undistorted rectangle gives
    // a negative cross product. A zero or positive one means a flat, dented, crossed or mirrored
    // shape, which is drawn whole instead.
    for (int i = 0; i < 4 && !wobble; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        convex = convex && (cx[j] - cx[i]) * (cy[k] - cy[j]) - (cy[j] - cy[i]) * (cx[k] - cx[j]) < 0;
    }
    const AlphaCoverage* cov =
        !wobble && convex && blendMode == BlendMode::Normal ? ctx.coverage(pic) : nullptr;
    if (!cov) {
        ctx.drawTriangles(tex, verts, idx, mode);
        return;
    }
    // Opaque texels may go unblended only when the vertex alpha is full; at a lower opacity they
    // too must mix with what is behind.
    drawMeshInBands(ctx, *cov, tex, source, verts, idx, ph, color.a == 255 && opaqueApart(*pic));
}

SDL_Rect Image::sourceIn(const Picture& drawn) const {
    if (drawn.scale() == m_picture->scale()) return m_source;
    // From a source of scale 2 to a blurred picture of scale 1, k is 0.5, and the rectangle 64, 0,
    // 64, 32 becomes 32, 0, 32, 16.
    const double k = static_cast<double>(drawn.scale()) / m_picture->scale();
    auto at = [k](int v) { return static_cast<int>(std::lround(v * k)); };
    return {at(m_source.x), at(m_source.y), at(m_source.w), at(m_source.h)};
}

void Image::drawMeshInBands(RenderContext& ctx, const AlphaCoverage& cov, SDL_Texture* tex,
                            const SDL_Rect& source, const std::vector<SDL_Vertex>& verts,
                            const std::vector<int>& idx, float ph, bool opaqueShows) const {
    // Bands of whole rows of the source by the picture's coverage, and the part of each triangle
    // that shows them: v runs straight across a triangle, so a band cuts it along lines. Clear
    // bands are left out, opaque ones drawn unblended.
    const std::vector<AlphaCoverage::Part>& bands = cov.rowBands(source, opaqueShows);
    // A cut point depends only on its edge, whichever way round a triangle walks it, so the
    // triangles on both sides of an edge meet there exactly.
    auto cross = [](const SDL_Vertex& p, const SDL_Vertex& q, double v) {
        const bool swap = std::tie(q.tex_coord.y, q.position.x, q.position.y) <
                          std::tie(p.tex_coord.y, p.position.x, p.position.y);
        const SDL_Vertex& a = swap ? q : p;
        const SDL_Vertex& b = swap ? p : q;
        // Never divides by zero: cut() calls this only when the two ends lie on different sides of
        // v, so their texture rows differ.
        const double t = (v - a.tex_coord.y) / (static_cast<double>(b.tex_coord.y) - a.tex_coord.y);
        auto at = [t](float from, float to) {
            return static_cast<float>(from + (static_cast<double>(to) - from) * t);
        };
        // One end's colour is enough because draw() gives every mesh vertex the same one. The row
        // is set to v itself, not interpolated, so pieces on both sides of a cut agree on it.
        return SDL_Vertex{{at(a.position.x, b.position.x), at(a.position.y, b.position.y)},
                          a.color,
                          {at(a.tex_coord.x, b.tex_coord.x), static_cast<float>(v)}};
    };
    // Keeps the part of a convex outline on one side of row v, walking its edges and adding a
    // point wherever one crosses. Each cut adds at most one corner, so a triangle cut twice has up
    // to five.
    auto cut = [&](const std::vector<SDL_Vertex>& in, double v, bool keepAbove) {
        std::vector<SDL_Vertex> out;
        for (size_t i = 0; i < in.size(); ++i) {
            const SDL_Vertex& p = in[i];
            const SDL_Vertex& q = in[(i + 1) % in.size()];
            const bool pin = keepAbove ? p.tex_coord.y >= v : p.tex_coord.y <= v;
            const bool qin = keepAbove ? q.tex_coord.y >= v : q.tex_coord.y <= v;
            if (pin) out.push_back(p);
            if (pin != qin) out.push_back(cross(p, q, v));
        }
        return out;
    };
    Triangles opaque, mixed;
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
        const std::vector<SDL_Vertex> tri{verts[static_cast<size_t>(idx[k])],
                                          verts[static_cast<size_t>(idx[k + 1])],
                                          verts[static_cast<size_t>(idx[k + 2])]};
        const float lo = std::min({tri[0].tex_coord.y, tri[1].tex_coord.y, tri[2].tex_coord.y});
        const float hi = std::max({tri[0].tex_coord.y, tri[1].tex_coord.y, tri[2].tex_coord.y});
        for (const AlphaCoverage::Part& band : bands) {
            // Band rows count from the top of the picture, so they are divided by its full height:
            // row 16 of 64 is v = 0.25.
            const double v0 = band.y0 / static_cast<double>(ph), v1 = band.y1 / static_cast<double>(ph);
            // A band that merely touches the triangle would give a piece without area, so it is
            // skipped.
            if (v1 <= lo || v0 >= hi) continue;
            Triangles& out = band.state == State::Opaque ? opaque : mixed;
            // A triangle within one band goes as it is.
            const std::vector<SDL_Vertex> piece =
                v0 <= lo && v1 >= hi ? tri : cut(cut(tri, v0, true), v1, false);
            // Each list numbers its own vertices, so a piece's indices start at the count already
            // stored there.
            const int b = static_cast<int>(out.vertices.size());
            out.vertices.insert(out.vertices.end(), piece.begin(), piece.end());
            // Pieces stay convex, so a fan from the first point covers them: five points give
            // three triangles, fewer than three give none.
            for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
                out.indices.insert(out.indices.end(), {b, b + i, b + i + 1});
        }
    }
    ctx.drawApart(tex, opaque.vertices, opaque.indices, mixed.vertices, mixed.indices);
}

}  // namespace engine
