#pragma once
/// A picture: straight-alpha RGBA pixels in memory, the form in which images, text and the CPU fill
/// effects meet. The renderer uploads each picture once, as a texture, when it is first drawn.

#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine {

class Picture {
public:
    /// Takes ownership of the surface (converted to RGBA32 if it is in another format). `scale`
    /// is its texels per content px: 2 for an "@2x" variant, which shows at half its pixel size.
    explicit Picture(SDL_Surface* surface, int scale = 1);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    /// Size in texels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Texels per content px (1, or the scale of the variant it was loaded from).
    int scale() const { return m_scale; }
    /// Unique for the life of the process, so the renderer can key its textures on it.
    std::uint64_t id() const { return m_id; }
    SDL_Surface* surface() const { return m_surface; }
    /// RGBA bytes of pixel (x, y); no range check.
    std::uint8_t* pixel(int x, int y) const;

    /// Empty (fully transparent) picture of the given size in texels.
    static std::shared_ptr<Picture> blank(int width, int height, int scale = 1);

private:
    SDL_Surface* m_surface = nullptr;
    int m_width = 0, m_height = 0;
    int m_scale = 1;
    std::uint64_t m_id = 0;
};

using PicturePtr = std::shared_ptr<const Picture>;

/// The colours turned by the standard hue-rotate matrix (alpha kept, and the scale).
PicturePtr hueRotated(const Picture& src, double angleDeg);
/// A separable Gaussian blur; sizes are the kernel radius in content px per axis (0 leaves an
/// axis alone). The result is at scale 1 whatever the source's (a blur shows no finer detail).
PicturePtr blurred(const Picture& src, double horizontalSize, double verticalSize);
/// The hidden border that maskFromGrey adds on each side of a mask, px.
inline constexpr int kMaskBorder = 2;

/// A mask: grey level becomes alpha (white shows, black hides), with a transparent border of
/// `border` px so that sampling beyond the picture's edge reads as hidden.
PicturePtr maskFromGrey(const Picture& src, int border);

}  // namespace engine
