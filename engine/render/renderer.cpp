/*
 * Owns the window and its GL renderer, and turns a stage of display objects into a finished frame.
 * draw() clears the target, has the render context record and send the stage, and leaves the
 * result there; present() then puts it in the window. Unless drawing goes straight to the window,
 * the frame lives in a texture of output size that is remade when that size changes. Reading back,
 * by readFrame(), saveScreenshot() or pixelAt(), uses the same target and restores the one bound
 * before, so it needs an earlier draw() to give more than a blank result.
 */
#include "engine/render/renderer.h"

#include "engine/core/console.h"
#include "engine/render/assets.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
// Tries desktop GL first, then GL ES 2, and returns nullptr when neither can be had.
SDL_Renderer* makeGlRenderer(SDL_Window* window) {
    for (const char* driver : {"opengl", "opengles2"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!r) continue;
        SDL_RendererInfo info;
        // The driver hint is only a preference: SDL may fall back to another backend when the
        // named one fails, so the name is checked and a renderer of another kind is given back.
        if (SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name) == driver) return r;
        SDL_DestroyRenderer(r);
    }
    return nullptr;
}
}  // namespace

Renderer::Renderer(const RendererOptions& options, Assets& assets) : m_drawToWindow(options.drawToWindow) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    // The GL library stays loaded for the life of the process (one reference never given back):
    // unloading the driver with the last window leaves its state unreachable and makes a later
    // window load it all again.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLoaded;
    // Naming a driver switches SDL's own batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // With high DPI allowed, the output can have more pixels than the window has units, so output
    // sizes are asked of the renderer and not of the window.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.windowWidth, options.windowHeight, flags);
    if (!m_window) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    m_renderer = makeGlRenderer(m_window);
    if (!m_renderer) {
        // The destructor does not run when a constructor throws, so the window is released here.
        SDL_DestroyWindow(m_window);
        throw std::runtime_error(std::string("no GL renderer: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    m_offscreen = driver && std::string(driver) == "offscreen";
    m_context = std::make_unique<RenderContext>(m_renderer, kContentWidth, kContentHeight);
    m_context->setAssets(&assets);
    m_assets = &assets;
    fitPicturesTo(outputWidth(), outputHeight());
}

// Takes the larger of the two stretches, so pictures have enough detail along both axes: an output
// 2 times the content width and 1.5 times its height gives 2.
void Renderer::fitPicturesTo(int outputW, int outputH) {
    m_assets->setDisplayScale(std::max(outputW / static_cast<double>(kContentWidth),
                                       outputH / static_cast<double>(kContentHeight)));
}

Renderer::~Renderer() {
    // The context goes first because its textures belong to the renderer, which must still exist
    // when they are released.
    m_context.reset();
    if (m_frame) SDL_DestroyTexture(m_frame);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

void Renderer::ensureFrameTarget() {
    SDL_Texture* current = SDL_GetRenderTarget(m_renderer);
    // While a texture is the target, SDL reports that texture's size as the output size, so the
    // window is bound for the measurement and the former target put back.
    SDL_SetRenderTarget(m_renderer, nullptr);
    const int w = std::max(outputWidth(), 1), h = std::max(outputHeight(), 1);
    SDL_SetRenderTarget(m_renderer, current);
    if (m_frame && w == m_frameW && h == m_frameH) return;
    if (m_frame) SDL_DestroyTexture(m_frame);
    m_frame = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // The copy in present() then replaces the window's pixels whatever alpha the frame holds.
    SDL_SetTextureBlendMode(m_frame, SDL_BLENDMODE_NONE);
    m_frameW = w;
    m_frameH = h;
}

void Renderer::draw(const Group& stage, double nowMs) {
    if (!m_drawToWindow) ensureFrameTarget();
    SDL_SetRenderTarget(m_renderer, frameTarget());
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_drawn = true;
    // Pictures loaded from now on fit the window as it is now (full screen comes a little late).
    fitPicturesTo(frameWidth(), frameHeight());
    m_context->beginFrame(nowMs, frameWidth(), frameHeight());
    m_context->drawObject(stage, DisplayObject::Affine{}, 1.0);
    m_context->endFrame();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void Renderer::present() {
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // The frame covers the whole window and is copied without blending: no clear needed. A window
    // of the offscreen driver is never seen, so the copy would be wasted there.
    if (frameTarget() && !m_offscreen) SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void Renderer::setFullScreen(bool on) {
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Renderer::isFullScreen() const {
    // SDL's desktop full-screen value includes the plain full-screen bit, so a nonzero result
    // covers both modes.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Renderer::setWindowSize(int w, int h) {
    SDL_SetWindowSize(m_window, w, h);
}

// Works in window units, not output pixels: the middle of a window of any size maps to the middle
// of the content. A side of zero length passes its coordinate through unscaled, avoiding a
// division by zero.
void Renderer::windowToContent(double wx, double wy, double& cx, double& cy) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    cx = w > 0 ? wx * kContentWidth / w : wx;
    cy = h > 0 ? wy * kContentHeight / h : wy;
}

std::shared_ptr<Picture> Renderer::readFrame(bool contentResolution) const {
    if (!m_drawn) return Picture::blank(kContentWidth, kContentHeight);
    const int fw = frameWidth(), fh = frameHeight();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, frameTarget());
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, full->pixels, full->pitch);
    SDL_SetRenderTarget(m_renderer, previous);
    if (!contentResolution || (fw == kContentWidth && fh == kContentHeight)) {
        return std::make_shared<Picture>(full);
    }
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, kContentWidth, kContentHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // A surface with alpha blends by default; switched off, the scaled copy takes colour and alpha
    // unchanged instead of mixing them with the empty destination.
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(full, nullptr, scaled, nullptr);
    SDL_FreeSurface(full);
    return std::make_shared<Picture>(scaled);
}

bool Renderer::saveScreenshot(const std::string& path, bool contentResolution) const {
    const auto frame = readFrame(contentResolution);
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself; if the folder is unusable, the save below fails and
    // returns false.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(frame->surface(), path.c_str()) != 0) {
        console::print("Screenshot not saved: \"" + path + "\" (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

Rgba Renderer::pixelAt(double cx, double cy) const {
    if (!m_drawn) return {};
    const int fw = frameWidth(), fh = frameHeight();
    // On a frame twice the content width, cx 10.3 becomes 20.6 and reads column 20. Clamping keeps
    // points outside on the nearest edge: cx equal to kContentWidth gives fw, which becomes fw -
    // 1.
    const int px = std::clamp(static_cast<int>(std::floor(cx * fw / kContentWidth)), 0, fw - 1);
    const int py = std::clamp(static_cast<int>(std::floor(cy * fh / kContentHeight)), 0, fh - 1);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, frameTarget());
    Uint8 rgba[4] = {0, 0, 0, 0};
    const SDL_Rect r{px, py, 1, 1};
    SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    SDL_SetRenderTarget(m_renderer, previous);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::string Renderer::backendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) != 0) return {};
    return info.name;
}

}  // namespace engine
