#pragma once

#include "engine/display/color.h"
#include "engine/display/display_object.h"

#include <string>

namespace engine {

class Assets;

/// One line of text in a font of the font map (Assets::font), size in content px. Its size is the
/// rendered text's; align it with the anchor (anchorX 1 is right-aligned). The fill colour tints it.
class Text : public DisplayObject {
public:
    /// The assets must outlive the text (they hold its font).
    Text(Assets& assets, std::string text, std::string fontName, double fontSize);

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    /// Lays each digit in a cell as wide as the font's widest one (tabular figures), so that a
    /// number that changes while shown neither changes width nor moves its digits.
    void setTabularDigits(bool tabular);
    Color fillColor;
    void setFillColor(double r, double g, double b, double a = 1) { fillColor = {r, g, b, a}; }

    /// Size follows the text; these are ignored.
    void setWidth(double) override {}
    void setHeight(double) override {}
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;

protected:
    /// Queues the rendered text with a colour, offset by (dx, dy) local px.
    void drawGlyphs(RenderContext& ctx, const Affine& toContent, double opacity, const Color& color,
                    double dx, double dy) const;

private:
    void render();
    /// The glyphs to draw for the output's scale: drawn at content size, or again at the output's
    /// resolution when the window is larger, so stretched text stays sharp.
    const PicturePtr& glyphsFor(double outputScale) const;
    Assets& m_assets;
    std::string m_text, m_fontName;
    double m_fontSize;
    bool m_tabularDigits = false;
    PicturePtr m_picture;
    mutable PicturePtr m_sharp;
    mutable double m_sharpScale = 1;
};

/// Text with a light highlight 1 px above-left and a dark shadow 1 px below-right.
class EmbossedText : public Text {
public:
    using Text::Text;
    Color highlight{1, 1, 1, 1};
    Color shadow{0, 0, 0, 1};
    void setEmbossColor(const Color& highlightColor, const Color& shadowColor) {
        highlight = highlightColor;
        shadow = shadowColor;
    }
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;
};

}  // namespace engine
