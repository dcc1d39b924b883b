#include "engine/render/assets.h"

#include "engine/core/console.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace engine {

Assets::Assets() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    if (const char* env = std::getenv("CRESTLINE_ASSETS"); env && *env) {
        m_root = env;
    } else if (char* base = SDL_GetBasePath()) {
        m_root = std::string(base) + "assets";
        SDL_free(base);
    } else {
        m_root = "assets";
    }
}

Assets::~Assets() {
    for (auto& [key, font] : m_fonts) {
        if (font) TTF_CloseFont(font);
    }
}

void Assets::setAssetRoot(const std::string& p) { m_root = p; }

std::string Assets::path(const std::string& file) const {
    if (!file.empty() && file.front() == '/') return file;
    if (m_root.empty()) return file;
    return m_root.back() == '/' ? m_root + file : m_root + "/" + file;
}

PicturePtr Assets::picture(const std::string& file) {
    const std::string full = path(file);
    if (auto it = m_pictures.find(full); it != m_pictures.end()) return it->second;
    PicturePtr pic;
    if (SDL_Surface* s = IMG_Load(full.c_str())) {
        pic = std::make_shared<Picture>(s);
    } else {
        console::print("Image not found: \"" + file + "\" (" + full + ")");
    }
    m_pictures[full] = pic;
    return pic;
}

PicturePtr Assets::mask(const std::string& file) {
    const std::string full = path(file);
    if (auto it = m_masks.find(full); it != m_masks.end()) return it->second;
    PicturePtr src = picture(file);
    PicturePtr m = src ? maskFromGrey(*src, kMaskBorder) : nullptr;
    m_masks[full] = m;
    return m;
}

PicturePtr Assets::hueRotated(const PicturePtr& src, double angleDeg) {
    if (!src) return nullptr;
    auto& slot = m_effects[{src->id(), 1, angleDeg, 0.0}];
    if (!slot) slot = engine::hueRotated(*src, angleDeg);
    return slot;
}

PicturePtr Assets::blurred(const PicturePtr& src, double horizontalSize, double verticalSize) {
    if (!src) return nullptr;
    auto& slot = m_effects[{src->id(), 2, horizontalSize, verticalSize}];
    if (!slot) slot = engine::blurred(*src, horizontalSize, verticalSize);
    return slot;
}

void Assets::setFontFile(const std::string& name, const std::string& filePath) { m_fontFiles[name] = filePath; }

std::string Assets::fontPath(const std::string& name) const {
    if (auto it = m_fontFiles.find(name); it != m_fontFiles.end()) return path(it->second);
    if (name == "Coluna") return path("Coluna.otf");
    if (name == kSystemFont) return path("SystemFont.otf");
    return path(name);
}

TTF_Font* Assets::font(const std::string& name, int sizePx) {
    const std::string full = fontPath(name);
    const auto key = std::make_pair(full, sizePx);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(full.c_str(), sizePx);
    if (!f) console::print("Font not found: \"" + name + "\" (" + full + ")");
    m_fonts[key] = f;
    return f;
}

}  // namespace engine
