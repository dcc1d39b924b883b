/*
 * Turns a line of text into a white picture when its content changes, then draws that picture
 * tinted and placed by the anchor. Layout size comes from the picture made at content size; when
 * the output is larger, a second, finer picture is made on drawing and kept for that scale, but it
 * is still drawn into the same local box. Embossed text draws the same glyphs three times with
 * offsets.
 */
#include "engine/display/text.h"

#include "engine/render/assets.h"
#include "engine/render/render_context.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

void Text::setTabularDigits(bool tabular) {
    if (tabular == m_tabularDigits) return;
    m_tabularDigits = tabular;
    render();
}

namespace {
// Rendered white and tinted by the vertex colour, so colour changes cost nothing.
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Each character on its own, digits centred in cells as wide as the font's widest digit, so that
// a number keeps its width and its digits their places whatever it reads.
PicturePtr renderTabular(TTF_Font* font, const std::string& text) {
    // The widest advance of the ten digits; a digit whose metrics fail is left out of the maximum.
    int cell = 0;
    for (char d = '0'; d <= '9'; ++d) {
        int advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(d), nullptr, nullptr, nullptr, nullptr, &advance) ==
            0)
            cell = std::max(cell, advance);
    }
    std::vector<SDL_Surface*> glyphs;
    std::vector<int> cells;
    int width = 0;
    for (char ch : text) {
        const char one[2] = {ch, 0};
        SDL_Surface* g = TTF_RenderUTF8_Blended(font, one, kWhite);
        if (!g) continue;
        // In this format the bytes lie in the order R, G, B, A on any machine, so the copy below
        // can read alpha at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(g);
        if (!rgba) continue;
        glyphs.push_back(rgba);
        // A rendered digit can be wider than its advance, so its cell grows to hold it. In a cell
        // of 12 px, a digit 6 px wide starts 3 px in; other characters take just their own width.
        cells.push_back(ch >= '0' && ch <= '9' ? std::max(cell, rgba->w) : rgba->w);
        width += cells.back();
    }
    if (glyphs.empty()) return nullptr;
    auto out = Picture::blank(width, TTF_FontHeight(font));
    int x0 = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        SDL_Surface* g = glyphs[i];
        const int dx = x0 + (cells[i] - g->w) / 2;
        for (int y = 0; y < std::min(g->h, out->height()); ++y)
            for (int x = 0; x < g->w; ++x) {
                if (dx + x < 0 || dx + x >= out->width()) continue;
                const Uint8 a = static_cast<const Uint8*>(g->pixels)[y * g->pitch + x * 4 + 3];
                std::uint8_t* q = out->pixel(dx + x, y);
                q[0] = q[1] = q[2] = 255;
                // Joins the coverage already there with the new one: 128 over 128 gives 255 - 127
                // * 127 / 255 = 192, and over 0 the new alpha stays as it is.
                q[3] = static_cast<std::uint8_t>(255 - (255 - q[3]) * (255 - a) / 255);
            }
        x0 += cells[i];
        SDL_FreeSurface(g);
    }
    return out;
}

PicturePtr renderGlyphs(Assets& assets, const std::string& fontName, double sizePx, const std::string& text,
                        bool tabularDigits) {
    // Fonts are asked for in whole pixels, at least 1: a size of 12.5 becomes 13, and 0.3 becomes
    // 1.
    TTF_Font* font = assets.font(fontName, std::max(1, static_cast<int>(std::lround(sizePx))));
    if (!font || text.empty()) return nullptr;
    if (tabularDigits) return renderTabular(font, text);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), kWhite);
    return s ? std::make_shared<Picture>(s) : nullptr;
}
}  // namespace

const PicturePtr& Text::glyphsFor(double outputScale) const {
    if (outputScale < 1.05 || !m_picture) return m_picture;
    // One finer picture is kept, and made anew when the scale moves by more than 0.01: 24 px text
    // at scale 1.5 is rendered at 36 px. If that fails, the content-size picture is drawn
    // stretched.
    if (!m_sharp || std::abs(m_sharpScale - outputScale) > 0.01) {
        m_sharp = renderGlyphs(m_assets, m_fontName, m_fontSize * outputScale, m_text, m_tabularDigits);
        m_sharpScale = outputScale;
    }
    return m_sharp ? m_sharp : m_picture;
}

void Text::render() {
    // The finer picture shows the old text too, so it must go as well; glyphsFor() makes a new one
    // when it is next needed.
    m_sharp.reset();
    m_picture.reset();
    m_width = m_height = 0;
    TTF_Font* font = m_assets.font(m_fontName, std::max(1, static_cast<int>(std::lround(m_fontSize))));
    if (!font) return;
    if (m_text.empty()) {
        // Empty text keeps the height of a line, so a layout that uses it does not collapse;
        // without a font both sizes stay 0.
        m_height = TTF_FontHeight(font);
        return;
    }
    m_picture = renderGlyphs(m_assets, m_fontName, m_fontSize, m_text, m_tabularDigits);
    if (!m_picture) return;
    m_width = m_picture->width();
    m_height = m_picture->height();
}

void Text::drawGlyphs(RenderContext& ctx, const Affine& toContent, double opacity, const Color& color,
                      double dx, double dy) const {
    // The larger of the two scales is used, so that neither axis has to be stretched beyond the
    // rendered pixels.
    const PicturePtr& glyphs = glyphsFor(std::max(ctx.scaleX(), ctx.scaleY()));
    SDL_Texture* tex = ctx.texture(glyphs);
    if (!tex) return;
    const double x0 = -anchorX * m_width + dx, y0 = -anchorY * m_height + dy;
    // Much of a line of glyphs is clear: upright, it is drawn without the clear parts.
    const bool upright = blendMode == BlendMode::Normal && toContent.b == 0 && toContent.c == 0;
    if (const AlphaCoverage* cov = upright ? ctx.coverage(glyphs) : nullptr) {
        // The source is measured in the picture's own pixels and the target in local px, so a
        // finer picture 120 px wide still fills a text 80 px wide.
        const SDL_Rect all{0, 0, glyphs->width(), glyphs->height()};
        ctx.drawParts(tex, *cov, static_cast<float>(all.w), static_cast<float>(all.h), all, x0, y0, m_width,
                      m_height, toContent, vertexColor(color, opacity), false);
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
    // Tested before the glyphs are fetched, so text out of view is not rendered again for a new
    // scale.
    if (!ctx.inView(RenderContext::transformedBounds(toContent, x0, y0, x0 + m_width, y0 + m_height))) return;
    drawGlyphs(ctx, toContent, opacity, fillColor, 0, 0);
}

void EmbossedText::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    // The box is 1 px larger on each side than the text, or the highlight and shadow could be
    // culled while still in view.
    const double x0 = -anchorX * width() - 1, y0 = -anchorY * height() - 1;
    if (!ctx.inView(RenderContext::transformedBounds(toContent, x0, y0, x0 + width() + 2, y0 + height() + 2)))
        return;
    drawGlyphs(ctx, toContent, opacity, highlight, -1, -1);
    drawGlyphs(ctx, toContent, opacity, shadow, 1, 1);
    // Drawn last, so the fill covers the highlight and shadow except where they stick out.
    drawGlyphs(ctx, toContent, opacity, fillColor, 0, 0);
}

}  // namespace engine
