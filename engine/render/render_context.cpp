#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SDL_BlendMode sdlBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Screen:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDOPERATION_ADD);
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color vertexColor(const Color& c, double opacity) {
    auto byte = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity)};
}

namespace {
// The masked layer is premultiplied: the mask scales colour and opacity alike, and the layer is laid
// over the frame as premultiplied colour.
SDL_BlendMode maskMultiplyMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode premultipliedOverMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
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
    m_batches = 0;
    applyClip();
}

void RenderContext::endFrame() {
    flush();
    m_batchesLastFrame = m_batches;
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

SDL_Texture* RenderContext::texture(const PicturePtr& picture) { return picture ? entry(picture).texture : nullptr; }

const AlphaCoverage* RenderContext::coverage(const PicturePtr& picture) {
    if (!picture) return nullptr;
    TextureEntry& e = entry(picture);
    if (!e.coverageDone) {
        e.coverageDone = true;
        if (picture->width() * picture->height() >= kCoverageMinTexels) e.coverage = std::make_unique<AlphaCoverage>(*picture);
    }
    return e.coverage.get();
}

void RenderContext::drawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, SDL_BlendMode mode) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (texture != m_batchTexture || mode != m_batchMode) {
        flush();
        m_batchTexture = texture;
        m_batchMode = mode;
    }
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex v = vertices[i];
        v.position.x = static_cast<float>(v.position.x * m_scaleX);
        v.position.y = static_cast<float>(v.position.y * m_scaleY);
        m_vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
}

void RenderContext::drawQuad(SDL_Texture* texture, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                             SDL_Color color, SDL_BlendMode mode) {
    const SDL_Vertex v[4] = {{corners[0], color, {u0, v0}},
                             {corners[1], color, {u0, v1}},
                             {corners[2], color, {u1, v1}},
                             {corners[3], color, {u1, v0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, v, 4, idx, 6, mode);
}

void RenderContext::flush() {
    if (m_indices.empty()) return;
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, m_batchMode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, m_batchMode);
    }
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_batches;
    m_vertices.clear();
    m_indices.clear();
}

RenderContext::Bounds RenderContext::transformedBounds(const Affine& t, double x0, double y0, double x1, double y1) {
    return t.rectBounds(x0, y0, x1, y1);
}

bool RenderContext::inView(const Bounds& b) const {
    Bounds view{0, 0, m_contentW, m_contentH};
    if (!m_clips.empty()) view = m_clips.back();
    return b.xMax >= view.xMin && b.xMin <= view.xMax && b.yMax >= view.yMin && b.yMin <= view.yMax;
}

void RenderContext::drawObject(const DisplayObject& object, const Affine& parentToContent, double parentAlpha) {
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
    // Two layers per nesting depth: the mask's coverage, and the object itself.
    SDL_Texture* coverage = maskTarget(2 * m_maskDepth);
    SDL_Texture* layer = maskTarget(2 * m_maskDepth + 1);
    if (!maskTex || !coverage || !layer) return;
    pushClip(maskBounds);
    const Bounds area = m_clips.back();
    const SDL_FPoint clearCorners[4] = {{static_cast<float>(area.xMin), static_cast<float>(area.yMin)},
                                        {static_cast<float>(area.xMin), static_cast<float>(area.yMax)},
                                        {static_cast<float>(area.xMax), static_cast<float>(area.yMax)},
                                        {static_cast<float>(area.xMax), static_cast<float>(area.yMin)}};
    const SDL_FPoint full[4] = {{0, 0},
                                {0, static_cast<float>(m_contentH)},
                                {static_cast<float>(m_contentW), static_cast<float>(m_contentH)},
                                {static_cast<float>(m_contentW), 0}};
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);

    // Coverage: the mask picture's alpha where it lies, 0 elsewhere. SDL_RenderGeometry takes no
    // texture coordinates beyond 0..1, so the outside comes from clearing, not from sampling.
    // Clearing draws a transparent quad, as SDL_RenderClear would ignore the clip.
    SDL_SetRenderTarget(m_renderer, coverage);
    applyClip();
    drawQuad(nullptr, clearCorners, 0, 0, 0, 0, {0, 0, 0, 0}, SDL_BLENDMODE_NONE);
    SDL_FPoint corners[4];
    const double mx[4] = {-hw, -hw, hw, hw}, my[4] = {-hh, hh, hh, -hh};
    for (int i = 0; i < 4; ++i) {
        double px = mx[i], py = my[i];
        toMask.apply(px, py);
        corners[i] = {static_cast<float>(px), static_cast<float>(py)};
    }
    drawQuad(maskTex, corners, 0, 0, 1, 1, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    flush();

    SDL_SetRenderTarget(m_renderer, layer);
    applyClip();
    drawQuad(nullptr, clearCorners, 0, 0, 0, 0, {0, 0, 0, 0}, SDL_BLENDMODE_NONE);
    ++m_maskDepth;
    object.draw(*this, toContent, opacity);
    --m_maskDepth;
    drawQuad(coverage, full, 0, 0, 1, 1, {255, 255, 255, 255}, maskMultiplyMode());
    flush();

    SDL_SetRenderTarget(m_renderer, previous);
    applyClip();
    drawQuad(layer, full, 0, 0, 1, 1, {255, 255, 255, 255}, premultipliedOverMode());
    popClip();
}

void RenderContext::pushClip(const Bounds& r) {
    flush();
    const Bounds p = m_clips.empty() ? Bounds{0, 0, m_contentW, m_contentH} : m_clips.back();
    Bounds c{std::max(r.xMin, p.xMin), std::max(r.yMin, p.yMin), std::min(r.xMax, p.xMax), std::min(r.yMax, p.yMax)};
    c.xMax = std::max(c.xMax, c.xMin);
    c.yMax = std::max(c.yMax, c.yMin);
    m_clips.push_back(c);
    applyClip();
}

void RenderContext::popClip() {
    flush();
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void RenderContext::applyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Bounds& c = m_clips.back();
    // Partly covered pixels stay inside, so a clip never eats into what it should show.
    const int x0 = static_cast<int>(std::floor(c.xMin * m_scaleX)), y0 = static_cast<int>(std::floor(c.yMin * m_scaleY));
    const int x1 = static_cast<int>(std::ceil(c.xMax * m_scaleX)), y1 = static_cast<int>(std::ceil(c.yMax * m_scaleY));
    const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

}  // namespace engine
