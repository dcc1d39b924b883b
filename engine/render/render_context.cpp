#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SDL_BlendMode sdlBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Screen:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color vertexColor(const Color& c, double opacity) {
    auto byte = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity)};
}

namespace {
// Every blend here adds source and destination, each scaled by its own factor.
SDL_BlendMode addBlend(SDL_BlendFactor srcColour, SDL_BlendFactor dstColour, SDL_BlendFactor srcAlpha,
                       SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColour, dstColour, SDL_BLENDOPERATION_ADD, srcAlpha, dstAlpha,
                                      SDL_BLENDOPERATION_ADD);
}
// The masked layer is premultiplied: the mask scales colour and opacity alike, and the layer is laid
// over the frame as premultiplied colour.
SDL_BlendMode maskMultiplyMode() {
    return addBlend(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                    SDL_BLENDFACTOR_SRC_ALPHA);
}
SDL_BlendMode premultipliedOverMode() {
    return addBlend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}
// Masking in place keeps the mask in the frame's alpha, which is otherwise always 1 and never shown.
// Colour stays as it is while alpha takes the source's.
SDL_BlendMode alphaWriteMode() {
    return addBlend(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO);
}
// Colour stays; alpha becomes the source's opacity times the mask.
SDL_BlendMode alphaTimesSourceMode() {
    return addBlend(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_DST_ALPHA,
                    SDL_BLENDFACTOR_ZERO);
}
// Normal blending with the masked opacity that alphaTimesSourceMode() left in the frame's alpha.
SDL_BlendMode overByDestinationAlphaMode() {
    return addBlend(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ZERO,
                    SDL_BLENDFACTOR_ONE);
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, double contentWidth, double contentHeight)
    : m_renderer(renderer), m_contentW(contentWidth), m_contentH(contentHeight) {
    m_vertices.reserve(4096);
    m_indices.reserve(8192);
}

RenderContext::~RenderContext() {
    for (auto& [id, e] : m_textures) SDL_DestroyTexture(e.texture);
    for (SDL_Texture* t : m_maskTargets) SDL_DestroyTexture(t);
}

void RenderContext::beginFrame(double nowMs, int outputWidth, int outputHeight) {
    m_nowMs = nowMs;
    if (outputWidth != m_outW || outputHeight != m_outH) {
        for (SDL_Texture* t : m_maskTargets) SDL_DestroyTexture(t);
        m_maskTargets.clear();
    }
    m_outW = outputWidth;
    m_outH = outputHeight;
    m_scaleX = outputWidth / m_contentW;
    m_scaleY = outputHeight / m_contentH;
    m_clips.clear();
    m_frame = {};
    m_frame.outputPixels = static_cast<long long>(outputWidth) * outputHeight;
    m_frameTarget = m_target = SDL_GetRenderTarget(m_renderer);
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
}

void RenderContext::endFrame() {
    cull();
    send();
    m_lastFrame = m_frame;
    if (++m_framesSincePurge >= 60) purgeTextures();
}

void RenderContext::purgeTextures() {
    m_framesSincePurge = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.picture.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

RenderContext::TextureEntry& RenderContext::entry(const PicturePtr& picture) {
    auto it = m_textures.find(picture->id());
    if (it != m_textures.end()) return it->second;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, picture->surface());
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureEntry& e = m_textures[picture->id()];
    e.picture = picture;
    e.texture = t;
    return e;
}

SDL_Texture* RenderContext::texture(const PicturePtr& picture) {
    return picture ? entry(picture).texture : nullptr;
}

const AlphaCoverage* RenderContext::coverage(const PicturePtr& picture) {
    if (!picture || !m_culling) return nullptr;
    TextureEntry& e = entry(picture);
    if (!e.coverageDone) {
        e.coverageDone = true;
        if (picture->width() * picture->height() >= kPartsMinTexels * picture->scale() * picture->scale())
            e.coverage = std::make_unique<AlphaCoverage>(*picture);
    }
    return e.coverage.get();
}

void RenderContext::drawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount, SDL_BlendMode mode) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (m_capturing) {
        // Every mode is normal blending here (drawsFlat()), so only the texture splits the runs.
        if (m_captured.empty() || m_captured.back().texture != texture) {
            m_captured.push_back({texture, m_capturedVertices.size(), m_capturedIndices.size()});
        }
        const int base = static_cast<int>(m_capturedVertices.size());
        for (int i = 0; i < vertexCount; ++i) m_capturedVertices.push_back(scaled(vertices[i]));
        for (int i = 0; i < indexCount; ++i) m_capturedIndices.push_back(base + indices[i]);
        return;
    }
    const size_t first = m_vertices.size();
    record(texture, vertices, vertexCount, indices, indexCount, mode);
    for (size_t i = first; i < m_vertices.size(); ++i) m_vertices[i] = scaled(m_vertices[i]);
}

void RenderContext::record(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount, SDL_BlendMode mode) {
    const PixelRect clip = clipPixels();
    const bool clipped = !m_clips.empty();
    if (m_commands.empty() || m_commands.back().texture != texture || m_commands.back().mode != mode ||
        m_commands.back().target != m_target || m_commands.back().clipped != clipped ||
        !(m_commands.back().clip == clip)) {
        m_commands.push_back({texture, mode, m_target, clip, clipped, static_cast<int>(m_indices.size()), 0});
    }
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
    m_commands.back().indexCount += indexCount;
}

void RenderContext::sendCaptured(SDL_BlendMode mode) {
    for (size_t r = 0; r < m_captured.size(); ++r) {
        const Captured& run = m_captured[r];
        const size_t vEnd =
            r + 1 < m_captured.size() ? m_captured[r + 1].vertexStart : m_capturedVertices.size();
        const size_t iEnd =
            r + 1 < m_captured.size() ? m_captured[r + 1].indexStart : m_capturedIndices.size();
        std::vector<int> local;
        local.reserve(iEnd - run.indexStart);
        for (size_t i = run.indexStart; i < iEnd; ++i)
            local.push_back(m_capturedIndices[i] - static_cast<int>(run.vertexStart));
        record(run.texture, m_capturedVertices.data() + run.vertexStart,
               static_cast<int>(vEnd - run.vertexStart), local.data(), static_cast<int>(local.size()), mode);
    }
}

void RenderContext::drawParts(SDL_Texture* tex, const AlphaCoverage& cov, float pw, float ph,
                              const SDL_Rect& source, double x0, double y0, double w, double h,
                              const Affine& toContent, SDL_Color color, bool opaqueApart) {
    // Merged parts leave vertices in the middle of a neighbour's edge, which is watertight only
    // while edges stay axis-aligned: a vertical edge's vertices then share one x, a horizontal
    // one's one y.
    auto vertex = [&](int tx, int ty) {
        double px = x0 + w * ((tx - source.x) / static_cast<double>(source.w));
        double py = y0 + h * ((ty - source.y) / static_cast<double>(source.h));
        toContent.apply(px, py);
        return SDL_Vertex{{static_cast<float>(px), static_cast<float>(py)}, color, {tx / pw, ty / ph}};
    };
    for (int k = 0; k < 2; ++k) m_partVertices[k].clear(), m_partIndices[k].clear();
    for (const AlphaCoverage::Part& p : cov.parts(source, opaqueApart && color.a == 255)) {
        const size_t k = p.state == AlphaCoverage::State::Opaque ? 0 : 1;
        const int b = static_cast<int>(m_partVertices[k].size());
        m_partVertices[k].insert(m_partVertices[k].end(), {vertex(p.x0, p.y0), vertex(p.x0, p.y1),
                                                           vertex(p.x1, p.y1), vertex(p.x1, p.y0)});
        m_partIndices[k].insert(m_partIndices[k].end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    drawApart(tex, m_partVertices[0], m_partIndices[0], m_partVertices[1], m_partIndices[1]);
}

void RenderContext::drawApart(SDL_Texture* tex, const std::vector<SDL_Vertex>& opaqueVertices,
                              const std::vector<int>& opaqueIndices,
                              const std::vector<SDL_Vertex>& blendedVertices,
                              const std::vector<int>& blendedIndices) {
    // A row of such drawings (strips of ground, say) then costs one batch each, not two.
    const bool blendedFirst = !m_commands.empty() && m_commands.back().texture == tex &&
                              m_commands.back().mode == SDL_BLENDMODE_BLEND;
    for (int k = 0; k < 2; ++k) {
        if ((k == 0) != blendedFirst) {
            drawTriangles(tex, opaqueVertices, opaqueIndices, SDL_BLENDMODE_NONE);
        } else {
            drawTriangles(tex, blendedVertices, blendedIndices, SDL_BLENDMODE_BLEND);
        }
    }
}

void RenderContext::drawQuad(SDL_Texture* texture, const SDL_FPoint corners[4], float u0, float v0, float u1,
                             float v1, SDL_Color color, SDL_BlendMode mode) {
    const SDL_Vertex v[4] = {{corners[0], color, {u0, v0}},
                             {corners[1], color, {u0, v1}},
                             {corners[2], color, {u1, v1}},
                             {corners[3], color, {u1, v0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, v, 4, idx, 6, mode);
}

namespace {
// The pixels whose centres a triangle may cover, a pixel more on every side for the rasteriser's
// rounding.
PixelRect reach(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return {static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))) - 1,
            static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))) - 1,
            static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))) + 1,
            static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 1};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return !a.intersect(b).empty();
}

// Whether the corners go round a convex polygon, turning always the same way.
bool convex(const SDL_FPoint* const* p, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& a = *p[i];
        const SDL_FPoint& b = *p[(i + 1) % n];
        const SDL_FPoint& c = *p[(i + 2) % n];
        const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                             (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
        const int s = (cross > 0) - (cross < 0);
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    return true;
}
}  // namespace

void RenderContext::cull() {
    m_parts.clear();
    m_partTriangles.clear();
    if (!m_culling) {
        for (Command& c : m_commands) {
            c.firstPart = static_cast<int>(m_parts.size());
            c.partCount = 1;
            m_parts.push_back(
                {c.clip, c.clipped, static_cast<int>(m_partTriangles.size()), c.indexCount / 3});
            for (int k = 0; k < c.indexCount; k += 3) m_partTriangles.push_back(c.firstIndex + k);
        }
        return;
    }
    m_occlusion.reset(m_outW, m_outH);
    // Nothing lies behind the first drawing of the frame, so what it covers is never asked.
    int first = -1;
    for (size_t i = 0; i < m_commands.size() && first < 0; ++i)
        if (m_commands[i].target == m_frameTarget) first = static_cast<int>(i);
    for (int i = static_cast<int>(m_commands.size()) - 1; i >= 0; --i) {
        Command& c = m_commands[static_cast<size_t>(i)];
        cullCommand(c);
        if (c.target != m_frameTarget || i == first) continue;
        if (c.mode != SDL_BLENDMODE_NONE) continue;
        // What is drawn unblended covers what lies below. Triangles that fan out from one corner
        // (quads, the pieces of a cut) go as one polygon when it is convex: fewer rows to walk.
        PixelRect touched;
        const SDL_FPoint* polygon[Occlusion::kMaxCorners];
        auto at = [&](int k) {
            return &m_vertices[static_cast<size_t>(m_indices[static_cast<size_t>(k)])].position;
        };
        const int end = c.firstIndex + c.indexCount;
        for (int k = c.firstIndex; k < end;) {
            int n = 3;
            polygon[0] = at(k), polygon[1] = at(k + 1), polygon[2] = at(k + 2);
            int next = k + 3;
            while (next < end && n < Occlusion::kMaxCorners &&
                   m_indices[static_cast<size_t>(next)] == m_indices[static_cast<size_t>(k)] &&
                   m_indices[static_cast<size_t>(next + 1)] == m_indices[static_cast<size_t>(next - 1)]) {
                polygon[n++] = at(next + 2);
                next += 3;
            }
            if (!convex(polygon, n)) {
                n = 3;
                next = k + 3;
            }
            m_occlusion.cover(polygon, n, c.clip);
            for (int v = 0; v < n; ++v)
                touched = unite(touched, reach(*polygon[v], *polygon[v], *polygon[v]).intersect(c.clip));
            k = next;
        }
        if (!touched.empty()) m_occlusion.refreshTiles(touched);
    }
}

void RenderContext::cullCommand(Command& c) {
    c.firstPart = static_cast<int>(m_parts.size());
    const int start = static_cast<int>(m_partTriangles.size());
    const bool onFrame = c.target == m_frameTarget;
    PixelRect all;
    bool partial = false;
    for (int k = c.firstIndex; k < c.firstIndex + c.indexCount; k += 3) {
        const size_t at = static_cast<size_t>(k);
        const PixelRect r = reach(m_vertices[static_cast<size_t>(m_indices[at])].position,
                                  m_vertices[static_cast<size_t>(m_indices[at + 1])].position,
                                  m_vertices[static_cast<size_t>(m_indices[at + 2])].position)
                                .intersect(c.clip);
        // Out of view (the clip is within the output) or, on the frame, hidden everywhere.
        if (r.empty()) continue;
        if (onFrame && m_occlusion.anyHidden()) {
            const PixelRect tiles = m_occlusion.tilesOf(r);
            const int hidden = m_occlusion.hiddenTiles(tiles);
            if (hidden == tiles.area()) continue;
            partial = partial || hidden > 0;
        }
        m_partTriangles.push_back(k);
        all = unite(all, r);
    }
    const int kept = static_cast<int>(m_partTriangles.size()) - start;
    if (kept == 0) {
        c.partCount = 0;
        return;
    }
    if (!partial) {
        m_parts.push_back({c.clip, c.clipped, start, kept});
        c.partCount = 1;
        return;
    }
    // Each rectangle still seen gets the triangles that reach into it, in their order; the
    // rectangles do not overlap, so every pixel sees the triangles in the order drawn.
    m_occlusion.visibleRects(m_occlusion.tilesOf(all), c.clip, m_rects);
    m_survivors.assign(m_partTriangles.begin() + start, m_partTriangles.end());
    m_partTriangles.resize(static_cast<size_t>(start));
    for (const PixelRect& rect : m_rects) {
        const int from = static_cast<int>(m_partTriangles.size());
        for (int k : m_survivors) {
            const size_t at = static_cast<size_t>(k);
            if (overlaps(rect, reach(m_vertices[static_cast<size_t>(m_indices[at])].position,
                                     m_vertices[static_cast<size_t>(m_indices[at + 1])].position,
                                     m_vertices[static_cast<size_t>(m_indices[at + 2])].position)))
                m_partTriangles.push_back(k);
        }
        const int n = static_cast<int>(m_partTriangles.size()) - from;
        if (n > 0) m_parts.push_back({rect, true, from, n});
    }
    c.partCount = static_cast<int>(m_parts.size()) - c.firstPart;
}

void RenderContext::send() {
    SDL_Texture* target = m_frameTarget;
    bool clipKnown = false;
    m_batchVertices.clear();
    for (const Command& c : m_commands) {
        for (int p = c.firstPart; p < c.firstPart + c.partCount; ++p) {
            const Part& part = m_parts[static_cast<size_t>(p)];
            if (c.target != target) {
                sendBatch();
                SDL_SetRenderTarget(m_renderer, c.target);
                target = c.target;
                clipKnown = false;
            }
            if (!clipKnown || part.clipped != m_batchClipped ||
                (part.clipped && !(part.clip == m_batchClip))) {
                sendBatch();
                m_batchClipped = part.clipped;
                m_batchClip = part.clipped ? part.clip : PixelRect{0, 0, m_outW, m_outH};
                if (part.clipped) {
                    const SDL_Rect rect{part.clip.x0, part.clip.y0, std::max(0, part.clip.x1 - part.clip.x0),
                                        std::max(0, part.clip.y1 - part.clip.y0)};
                    SDL_RenderSetClipRect(m_renderer, &rect);
                } else {
                    SDL_RenderSetClipRect(m_renderer, nullptr);
                }
                clipKnown = true;
            }
            if (c.texture != m_batchTexture || c.mode != m_batchMode) {
                sendBatch();
                m_batchTexture = c.texture;
                m_batchMode = c.mode;
            }
            for (int t = part.first; t < part.first + part.count; ++t) {
                const size_t at = static_cast<size_t>(m_partTriangles[static_cast<size_t>(t)]);
                for (size_t v = 0; v < 3; ++v)
                    m_batchVertices.push_back(m_vertices[static_cast<size_t>(m_indices[at + v])]);
            }
        }
    }
    sendBatch();
    if (target != m_frameTarget) SDL_SetRenderTarget(m_renderer, m_frameTarget);
}

void RenderContext::sendBatch() {
    if (m_batchVertices.empty()) return;
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, m_batchMode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, m_batchMode);
    }
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_batchVertices.data(),
                       static_cast<int>(m_batchVertices.size()), nullptr, 0);
    ++m_frame.batches;
    double covered = 0;
    for (size_t i = 0; i + 2 < m_batchVertices.size(); i += 3) {
        covered += clippedTriangleArea(m_batchVertices[i].position, m_batchVertices[i + 1].position,
                                       m_batchVertices[i + 2].position, m_batchClip);
    }
    (m_batchMode == SDL_BLENDMODE_NONE ? m_frame.opaquePixels : m_frame.blendedPixels) += covered;
    m_batchVertices.clear();
}

RenderContext::Bounds RenderContext::transformedBounds(const Affine& t, double x0, double y0, double x1,
                                                       double y1) {
    return t.rectBounds(x0, y0, x1, y1);
}

bool RenderContext::inView(const Bounds& b) const {
    Bounds view{0, 0, m_contentW, m_contentH};
    if (!m_clips.empty()) view = m_clips.back();
    return b.xMax >= view.xMin && b.xMin <= view.xMax && b.yMax >= view.yMin && b.yMin <= view.yMax;
}

void RenderContext::drawObject(const DisplayObject& object, const Affine& parentToContent,
                               double parentAlpha) {
    if (!object.isVisible) return;
    const double a = parentAlpha * object.alpha;
    if (a <= 0) return;
    const Affine t = parentToContent * object.localTransform();
    if (object.mask()) {
        drawMasked(object, t, a);
    } else {
        object.draw(*this, t, a);
    }
}

SDL_Texture* RenderContext::maskTarget(size_t depth) {
    while (m_maskTargets.size() <= depth) {
        SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                           std::max(m_outW, 1), std::max(m_outH, 1));
        if (t) SDL_SetTextureBlendMode(t, premultipliedOverMode());
        m_maskTargets.push_back(t);
    }
    return m_maskTargets[depth];
}

void RenderContext::drawMasked(const DisplayObject& object, const Affine& toContent, double opacity) {
    const PicturePtr& maskPic = object.mask();
    // Nothing shows outside the mask picture, so its bounds limit all the work, and a mask out of
    // view costs nothing.
    const Affine toMask = toContent * object.maskTransform();
    const double hw = maskPic->width() / 2.0, hh = maskPic->height() / 2.0;
    const Bounds maskBounds = transformedBounds(toMask, -hw, -hh, hw, hh);
    if (!inView(maskBounds)) return;
    SDL_Texture* maskTex = texture(maskPic);
    if (!maskTex) return;
    SDL_FPoint corners[4];
    const double mx[4] = {-hw, -hw, hw, hw}, my[4] = {-hh, hh, hh, -hh};
    for (int i = 0; i < 4; ++i) {
        double px = mx[i], py = my[i];
        toMask.apply(px, py);
        corners[i] = {static_cast<float>(px), static_cast<float>(py)};
    }
    SDL_Texture* previous = m_target;
    // The frame target's alpha is free to hold the mask; a layer's alpha is its content's, and the
    // window may have none.
    const bool inPlace = m_maskDepth == 0 && previous && object.drawsFlat();
    // Two layers per nesting depth: the mask's coverage, and the object itself.
    SDL_Texture* coverage = inPlace ? nullptr : maskTarget(2 * m_maskDepth);
    SDL_Texture* layer = inPlace ? nullptr : maskTarget(2 * m_maskDepth + 1);
    if (!inPlace && (!coverage || !layer)) return;
    // Clearing covers every pixel the clip lets through, partly covered ones included.
    auto clipCorners = [this](SDL_FPoint out[4]) {
        const Bounds& clip = m_clips.back();
        const auto x0 = static_cast<float>(std::floor(clip.xMin * m_scaleX) / m_scaleX);
        const auto y0 = static_cast<float>(std::floor(clip.yMin * m_scaleY) / m_scaleY);
        const auto x1 = static_cast<float>(std::ceil(clip.xMax * m_scaleX) / m_scaleX);
        const auto y1 = static_cast<float>(std::ceil(clip.yMax * m_scaleY) / m_scaleY);
        out[0] = {x0, y0}, out[1] = {x0, y1}, out[2] = {x1, y1}, out[3] = {x1, y0};
    };
    SDL_FPoint clearCorners[4];
    if (inPlace) {
        m_captured.clear();
        m_capturedVertices.clear();
        m_capturedIndices.clear();
        m_capturing = true;
        object.draw(*this, toContent, opacity);
        m_capturing = false;
        if (m_capturedVertices.empty()) return;
        // Beyond the object's own triangles the mask changes no colour, and the frame's alpha
        // ends as it began: the work stops at them, with a pixel to spare.
        Bounds drawn{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        for (const SDL_Vertex& v : m_capturedVertices) {
            drawn.xMin = std::min(drawn.xMin, (v.position.x - 1.0) / m_scaleX);
            drawn.yMin = std::min(drawn.yMin, (v.position.y - 1.0) / m_scaleY);
            drawn.xMax = std::max(drawn.xMax, (v.position.x + 1.0) / m_scaleX);
            drawn.yMax = std::max(drawn.yMax, (v.position.y + 1.0) / m_scaleY);
        }
        pushClip(maskBounds);
        pushClip(drawn);
        clipCorners(clearCorners);
        drawMaskedInPlace(maskTex, corners, clearCorners);
        popClip();
        popClip();
        return;
    }
    pushClip(maskBounds);
    clipCorners(clearCorners);
    const SDL_FPoint full[4] = {{0, 0},
                                {0, static_cast<float>(m_contentH)},
                                {static_cast<float>(m_contentW), static_cast<float>(m_contentH)},
                                {static_cast<float>(m_contentW), 0}};

    // Coverage: the mask picture's alpha where it lies, 0 elsewhere. SDL_RenderGeometry takes no
    // texture coordinates beyond 0..1, so the outside comes from clearing, not from sampling.
    // Clearing draws a transparent quad, as SDL_RenderClear would ignore the clip.
    m_target = coverage;
    drawQuad(nullptr, clearCorners, 0, 0, 0, 0, {0, 0, 0, 0}, SDL_BLENDMODE_NONE);
    drawQuad(maskTex, corners, 0, 0, 1, 1, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);

    m_target = layer;
    drawQuad(nullptr, clearCorners, 0, 0, 0, 0, {0, 0, 0, 0}, SDL_BLENDMODE_NONE);
    ++m_maskDepth;
    object.draw(*this, toContent, opacity);
    --m_maskDepth;
    drawQuad(coverage, full, 0, 0, 1, 1, {255, 255, 255, 255}, maskMultiplyMode());

    m_target = previous;
    drawQuad(layer, full, 0, 0, 1, 1, {255, 255, 255, 255}, premultipliedOverMode());
    popClip();
}

void RenderContext::drawMaskedInPlace(SDL_Texture* maskTex, const SDL_FPoint maskCorners[4],
                                      const SDL_FPoint areaCorners[4]) {
    // The same picture as a layer, with no second target to draw into and sample back mid-frame
    // (which makes a software GL finish everything queued so far): the frame's alpha takes the
    // mask (0 outside its picture), then the object's opacity times it, and the object blends by
    // that. Drawing the object's triangles twice is sound only because they never overlap.
    // The mask picture writes the alpha of every pixel it covers, so the area needs clearing
    // only where it reaches beyond the picture (a pixel's margin kept for the rasteriser).
    bool inside = true;
    for (int e = 0; e < 4 && inside; ++e) {
        const SDL_FPoint& p = maskCorners[e];
        const SDL_FPoint& q = maskCorners[(e + 1) % 4];
        const double ex = (q.x - p.x) * m_scaleX, ey = (q.y - p.y) * m_scaleY, length = std::hypot(ex, ey);
        for (int k = 0; k < 4 && inside; ++k) {
            const double ax = (areaCorners[k].x - p.x) * m_scaleX, ay = (areaCorners[k].y - p.y) * m_scaleY;
            // The corners go round counter-clockwise on screen (y down): inside is to the left.
            inside = length > 0 && (ex * ay - ey * ax) / length <= -1.0;
        }
    }
    if (!inside) drawQuad(nullptr, areaCorners, 0, 0, 0, 0, {0, 0, 0, 0}, alphaWriteMode());
    drawQuad(maskTex, maskCorners, 0, 0, 1, 1, {255, 255, 255, 255}, alphaWriteMode());
    sendCaptured(alphaTimesSourceMode());
    sendCaptured(overByDestinationAlphaMode());
    drawQuad(nullptr, areaCorners, 0, 0, 0, 0, {0, 0, 0, 255}, alphaWriteMode());
}

void RenderContext::pushClip(const Bounds& r) {
    const Bounds p = m_clips.empty() ? Bounds{0, 0, m_contentW, m_contentH} : m_clips.back();
    Bounds c{std::max(r.xMin, p.xMin), std::max(r.yMin, p.yMin), std::min(r.xMax, p.xMax),
             std::min(r.yMax, p.yMax)};
    c.xMax = std::max(c.xMax, c.xMin);
    c.yMax = std::max(c.yMax, c.yMin);
    m_clips.push_back(c);
}

void RenderContext::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

PixelRect RenderContext::clipPixels() const {
    const PixelRect output{0, 0, m_outW, m_outH};
    if (m_clips.empty()) return output;
    const Bounds& c = m_clips.back();
    // Partly covered pixels stay inside, so a clip never eats into what it should show.
    const PixelRect r{
        static_cast<int>(std::floor(c.xMin * m_scaleX)), static_cast<int>(std::floor(c.yMin * m_scaleY)),
        static_cast<int>(std::ceil(c.xMax * m_scaleX)), static_cast<int>(std::ceil(c.yMax * m_scaleY))};
    return r.intersect(output);
}

}  // namespace engine
