#include "engine/display/image.h"

#include "engine/render/alpha_coverage.h"
#include "engine/render/assets.h"
#include "engine/render/render_context.h"

#include <algorithm>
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

std::shared_ptr<Image> Image::place(Assets& assets, Group& into, const std::string& file, double x, double y) {
    auto image = load(assets, file);
    image->x = x;
    image->y = y;
    into.insert(image);
    return image;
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

namespace {

using State = AlphaCoverage::State;

// What a part of a picture needs: the texel rectangle x0..x1, y0..y1 widened by one texel, since
// linear filtering reads that far beyond it. Opaque counts only when nothing else dims it.
State partState(const AlphaCoverage& cov, double x0, double y0, double x1, double y1, bool opaqueShows) {
    const State st = cov.state(static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                               static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1);
    return st == State::Opaque && !opaqueShows ? State::Mixed : st;
}

// The texel lines of a span: its ends and the cell edges between them.
std::vector<int> cellLines(int from, int length) {
    std::vector<int> lines{from};
    constexpr int c = AlphaCoverage::kCellSize;
    for (int v = (from / c + 1) * c; v < from + length; v += c) lines.push_back(v);
    lines.push_back(from + length);
    return lines;
}

struct Triangles {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Sends the opaque part unblended, then the rest: the parts do not overlap, so their order is free.
void sendParts(RenderContext& ctx, SDL_Texture* tex, const Triangles& opaque, const Triangles& mixed) {
    ctx.drawTriangles(tex, opaque.vertices, opaque.indices, SDL_BLENDMODE_NONE);
    ctx.drawTriangles(tex, mixed.vertices, mixed.indices, SDL_BLENDMODE_BLEND);
}

}  // namespace

void Image::drawParts(RenderContext& ctx, const Affine& toContent, SDL_Texture* tex, const AlphaCoverage& cov,
                      float pw, float ph, SDL_Color color) const {
    // Cells of equal state merge into rectangles, along rows and then down. Merging leaves
    // vertices in the middle of a neighbour's edge, which is watertight only while edges stay
    // axis-aligned (the caller makes sure): a vertical edge's vertices then share one x, a
    // horizontal one's one y.
    const std::vector<int> gx = cellLines(m_source.x, m_source.w), gy = cellLines(m_source.y, m_source.h);
    const int cols = static_cast<int>(gx.size()) - 1, rows = static_cast<int>(gy.size()) - 1;
    struct Part {
        int i0, i1, j0, j1;
        State state;
    };
    std::vector<Part> parts, open, stillOpen;
    for (int j = 0; j < rows; ++j) {
        stillOpen.clear();
        for (int i = 0; i < cols;) {
            const State st = partState(cov, gx[i], gy[j], gx[i + 1], gy[j + 1], color.a == 255);
            int end = i + 1;
            while (end < cols && partState(cov, gx[end], gy[j], gx[end + 1], gy[j + 1], color.a == 255) == st) ++end;
            if (st != State::Clear) {
                auto above = std::find_if(open.begin(), open.end(),
                                          [&](const Part& p) { return p.i0 == i && p.i1 == end && p.state == st; });
                if (above != open.end()) {
                    stillOpen.push_back({i, end, above->j0, j + 1, st});
                    open.erase(above);
                } else {
                    stillOpen.push_back({i, end, j, j + 1, st});
                }
            }
            i = end;
        }
        parts.insert(parts.end(), open.begin(), open.end());
        open.swap(stillOpen);
    }
    parts.insert(parts.end(), open.begin(), open.end());

    const double w = width(), h = height();
    const double x0 = -anchorX * w, y0 = -anchorY * h;
    auto vertex = [&](int i, int j) {
        double px = x0 + w * ((gx[i] - m_source.x) / static_cast<double>(m_source.w));
        double py = y0 + h * ((gy[j] - m_source.y) / static_cast<double>(m_source.h));
        toContent.apply(px, py);
        return SDL_Vertex{{static_cast<float>(px), static_cast<float>(py)}, color, {gx[i] / pw, gy[j] / ph}};
    };
    Triangles opaque, mixed;
    for (const Part& p : parts) {
        Triangles& out = p.state == State::Opaque ? opaque : mixed;
        const int b = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), {vertex(p.i0, p.j0), vertex(p.i0, p.j1), vertex(p.i1, p.j1), vertex(p.i1, p.j0)});
        out.indices.insert(out.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    sendParts(ctx, tex, opaque, mixed);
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
        // Only plain blending may leave clear parts out and draw opaque ones unblended.
        const bool parts = blendMode == BlendMode::Normal && toContent.b == 0 && toContent.c == 0 &&
                           m_source.w * m_source.h >= kPartsMinTexels;
        if (const AlphaCoverage* cov = parts ? ctx.coverage(pic) : nullptr) {
            drawParts(ctx, toContent, tex, *cov, pw, ph, color);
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
    if (wobble || blendMode != BlendMode::Normal || color.a != 255) return;
    if (const AlphaCoverage* cov = ctx.coverage(pic)) occludeOpaqueRows(ctx, *cov, verts, idx, ph);
}

void Image::occludeOpaqueRows(RenderContext& ctx, const AlphaCoverage& cov, const std::vector<SDL_Vertex>& verts,
                              const std::vector<int>& idx, float ph) const {
    // Bands of texel rows in which the whole width of the source is opaque, and the part of each
    // triangle that shows them: v runs straight across a triangle, so a band cuts it along lines.
    const std::vector<int> gy = cellLines(m_source.y, m_source.h);
    std::vector<std::pair<double, double>> bands;
    for (size_t j = 0; j + 1 < gy.size(); ++j) {
        if (partState(cov, m_source.x, gy[j], m_source.x + m_source.w, gy[j + 1], true) != State::Opaque) continue;
        if (!bands.empty() && bands.back().second == gy[j] / static_cast<double>(ph)) {
            bands.back().second = gy[j + 1] / static_cast<double>(ph);
        } else {
            bands.emplace_back(gy[j] / static_cast<double>(ph), gy[j + 1] / static_cast<double>(ph));
        }
    }
    if (bands.empty()) return;
    struct Point {
        double x, y, v;
    };
    auto cut = [](const std::vector<Point>& in, double v, bool keepAbove) {
        std::vector<Point> out;
        for (size_t i = 0; i < in.size(); ++i) {
            const Point& p = in[i];
            const Point& q = in[(i + 1) % in.size()];
            const bool pin = keepAbove ? p.v >= v : p.v <= v, qin = keepAbove ? q.v >= v : q.v <= v;
            if (pin) out.push_back(p);
            if (pin != qin) {
                const double t = (v - p.v) / (q.v - p.v);
                out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, v});
            }
        }
        return out;
    };
    std::vector<SDL_FPoint> occluders;
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
        std::vector<Point> tri;
        for (size_t i = 0; i < 3; ++i) {
            const SDL_Vertex& vx = verts[static_cast<size_t>(idx[k + i])];
            tri.push_back({vx.position.x, vx.position.y, vx.tex_coord.y});
        }
        for (const auto& [vA, vB] : bands) {
            const std::vector<Point> piece = cut(cut(tri, vA, true), vB, false);
            for (size_t i = 1; i + 1 < piece.size(); ++i) {
                for (const Point* p : {&piece[0], &piece[i], &piece[i + 1]})
                    occluders.push_back({static_cast<float>(p->x), static_cast<float>(p->y)});
            }
        }
    }
    ctx.occlude(occluders.data(), static_cast<int>(occluders.size()));
}

}  // namespace engine
