#include "engine/display/text.h"

#include "engine/render/assets.h"
#include "engine/render/render_context.h"

#include <SDL_ttf.h>

#include <cmath>

namespace engine {

Text::Text(Assets& assets, std::string text, std::string fontName, double fontSize)
    : m_assets(assets), m_text(std::move(text)), m_fontName(std::move(fontName)), m_fontSize(fontSize) {
    render();
}

void Text::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

namespace {
PicturePtr renderGlyphs(Assets& assets, const std::string& fontName, double sizePx, const std::string& text) {
    TTF_Font* font = assets.font(fontName, std::max(1, static_cast<int>(std::lround(sizePx))));
    if (!font || text.empty()) return nullptr;
    // Rendered white and tinted by the vertex colour, so colour changes cost nothing.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    return s ? std::make_shared<Picture>(s) : nullptr;
}
}  // namespace

const PicturePtr& Text::glyphsFor(double outputScale) const {
    if (outputScale < 1.05 || !m_picture) return m_picture;
    if (!m_sharp || std::abs(m_sharpScale - outputScale) > 0.01) {
        m_sharp = renderGlyphs(m_assets, m_fontName, m_fontSize * outputScale, m_text);
        m_sharpScale = outputScale;
    }
    return m_sharp ? m_sharp : m_picture;
}

void Text::render() {
    m_sharp.reset();
    m_picture.reset();
    m_width = m_height = 0;
    TTF_Font* font = m_assets.font(m_fontName, std::max(1, static_cast<int>(std::lround(m_fontSize))));
    if (!font) return;
    if (m_text.empty()) {
        m_height = TTF_FontHeight(font);
        return;
    }
    m_picture = renderGlyphs(m_assets, m_fontName, m_fontSize, m_text);
    if (!m_picture) return;
    m_width = m_picture->width();
    m_height = m_picture->height();
}

void Text::drawGlyphs(RenderContext& ctx, const Affine& toContent, double opacity, const Color& color, double dx,
                      double dy) const {
    const PicturePtr& glyphs = glyphsFor(std::max(ctx.scaleX(), ctx.scaleY()));
    SDL_Texture* tex = ctx.texture(glyphs);
    if (!tex) return;
    const double x0 = -anchorX * m_width + dx, y0 = -anchorY * m_height + dy;
    // Much of a line of glyphs is clear: upright, it is drawn without the clear parts.
    const bool upright = blendMode == BlendMode::Normal && toContent.b == 0 && toContent.c == 0;
    if (const AlphaCoverage* cov = upright ? ctx.coverage(glyphs) : nullptr) {
        const SDL_Rect all{0, 0, glyphs->width(), glyphs->height()};
        ctx.drawParts(tex, *cov, static_cast<float>(all.w), static_cast<float>(all.h), all, x0, y0, m_width, m_height,
                      toContent, vertexColor(color, opacity), false);
        return;
    }
    const double xs[4] = {x0, x0, x0 + m_width, x0 + m_width}, ys[4] = {y0, y0 + m_height, y0 + m_height, y0};
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        double px = xs[i], py = ys[i];
        toContent.apply(px, py);
        p[i] = {static_cast<float>(px), static_cast<float>(py)};
    }
    ctx.drawQuad(tex, p, 0, 0, 1, 1, vertexColor(color, opacity), sdlBlendMode(blendMode));
}

void Text::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    if (!m_picture) return;
    const double x0 = -anchorX * m_width, y0 = -anchorY * m_height;
    if (!ctx.inView(RenderContext::transformedBounds(toContent, x0, y0, x0 + m_width, y0 + m_height))) return;
    drawGlyphs(ctx, toContent, opacity, fillColor, 0, 0);
}

void EmbossedText::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    const double x0 = -anchorX * width() - 1, y0 = -anchorY * height() - 1;
    if (!ctx.inView(RenderContext::transformedBounds(toContent, x0, y0, x0 + width() + 2, y0 + height() + 2))) return;
    drawGlyphs(ctx, toContent, opacity, highlight, -1, -1);
    drawGlyphs(ctx, toContent, opacity, shadow, 1, 1);
    drawGlyphs(ctx, toContent, opacity, fillColor, 0, 0);
}

}  // namespace engine
