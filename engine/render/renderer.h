#pragma once
/// The window and the frame: an SDL window with an SDL_Renderer on a GL backend (opengl, else
/// opengles2; never the software renderer), the 1136 x 640 content area stretched to the window
/// with independent x and y factors, and read-back of the drawn frame.
///
/// Use from the thread that made it. Per frame: draw(stage, nowMs), then present(). By default the
/// frame is drawn into an offscreen target, so readFrame(), saveScreenshot() and pixelAt() see the
/// last drawn frame at any time, before or after present(). With RendererOptions::drawToWindow the
/// frame goes straight to the window (one full-screen copy less); read-back is then valid only
/// between draw() and present().

#include "engine/display/content_area.h"
#include "engine/display/display_object.h"
#include "engine/render/picture.h"
#include "engine/render/render_context.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class Assets;

struct RendererOptions {
    bool fullScreen = true;  ///< false: a window of windowWidth x windowHeight
    int windowWidth = kContentWidth, windowHeight = kContentHeight;
    bool drawToWindow = false;  ///< see the class comment: faster, but no read-back after present()
    std::string title = "Crestline";
};

/// An RGBA colour read from the frame.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class Renderer {
public:
    static constexpr int kContentWidth = engine::kContentWidth;
    static constexpr int kContentHeight = engine::kContentHeight;

    /// Opens the window; throws std::runtime_error when no GL renderer can be made. The assets
    /// serve the fill effects and must outlive the renderer; their display scale follows the
    /// window from then on (set when it opens and at each frame), so images loaded in a large
    /// window take the larger variants.
    Renderer(const RendererOptions& options, Assets& assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears to black and draws the stage tree back to front; `nowMs` drives animated effects.
    void draw(const Group& stage, double nowMs);
    /// Shows the last drawn frame in the window (under the offscreen video driver, which shows
    /// nothing, it only ends the frame).
    void present();

    void setFullScreen(bool on);
    bool isFullScreen() const;
    void toggleFullScreen() { setFullScreen(!isFullScreen()); }
    /// Resizes the window (windowed mode); the stretch follows.
    void setWindowSize(int w, int h);

    /// Size of the drawing surface in pixels.
    int outputWidth() const;
    int outputHeight() const;
    /// Window coordinates (as SDL mouse events give them) to content px.
    void windowToContent(double wx, double wy, double& cx, double& cy) const;

    /// The last drawn frame as RGBA, at content resolution (1136 x 640) or at the output's.
    std::shared_ptr<Picture> readFrame(bool contentResolution = true) const;
    /// Saves readFrame() as PNG, making missing folders; false (and a console line) on failure.
    bool saveScreenshot(const std::string& path, bool contentResolution = true) const;
    /// The colour of the last drawn frame at a content point.
    Rgba pixelAt(double cx, double cy) const;

    /// Name of the SDL render driver in use ("opengl" or "opengles2").
    std::string backendName() const;
    /// SDL_RenderGeometry calls in the last frame.
    int batchesLastFrame() const { return m_context->batchesLastFrame(); }
    /// What the last frame sent: draw calls and overdraw.
    const FrameStats& lastFrameStats() const { return m_context->lastFrame(); }
    RenderContext& context() { return *m_context; }
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    void ensureFrameTarget();
    void fitPicturesTo(int outputW, int outputH);
    /// The texture frames are drawn into and read from (nullptr: the window).
    SDL_Texture* frameTarget() const { return m_drawToWindow ? nullptr : m_frame; }
    int frameWidth() const { return m_drawToWindow ? outputWidth() : m_frameW; }
    int frameHeight() const { return m_drawToWindow ? outputHeight() : m_frameH; }

    Assets* m_assets = nullptr;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_frame = nullptr;
    int m_frameW = 0, m_frameH = 0;
    bool m_drawToWindow = false;
    bool m_offscreen = false;  // the offscreen video driver: the window is never shown
    bool m_drawn = false;
    std::unique_ptr<RenderContext> m_context;
};

}  // namespace engine
