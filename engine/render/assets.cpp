/*
 * File names are resolved against one root, and what they load is kept in maps, mostly by full
 * path, so that repeated requests share a result. Display requests first try a scaled variant,
 * checked against the size index and a texel budget, and fall back to the plain picture. Null
 * entries remember failures, which keeps them from being tried and reported again. The maps have
 * no locks: preloading decodes on worker threads but touches the maps only from the calling
 * thread, where the other methods belong too.
 */
#include "engine/render/assets.h"

#include "engine/core/console.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {

Assets::Assets() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    m_root = defaultRoot();
}

std::string Assets::rootProblem(const std::string& root) {
    std::error_code ec;
    // The error_code form does not throw. A path that exists but is a plain file leaves the code
    // clear, hence the separate wording.
    if (std::filesystem::is_directory(root, ec)) return {};
    return "no asset folder at " + root + " (" + (ec ? ec.message() : "not a folder") +
           "); set CRESTLINE_ASSETS to the folder of the game's assets";
}

std::string Assets::defaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CRESTLINE_ASSETS"); env && *env) return env;
    // SDL's base path ends in a separator, so the folder name is appended directly. The string
    // belongs to the caller and must be freed; when there is none, the root is relative to the
    // working directory.
    if (char* base = SDL_GetBasePath()) {
        std::string root = std::string(base) + "assets";
        SDL_free(base);
        return root;
    }
    return "assets";
}

// Fonts handed out by font() are owned here and become invalid with this object. Failed opens are
// stored as null and skipped.
Assets::~Assets() {
    for (auto& [key, font] : m_fonts) {
        if (font) TTF_CloseFont(font);
    }
}

void Assets::setAssetRoot(const std::string& p) {
    m_root = p;
    // The index belongs to the root, so the next size lookup reads it again. Pictures are keyed by
    // full path, so a relative name under the new root does not find the old root's entry.
    m_sizeIndexRead = false;
}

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
        // The error text is copied at once, before a later SDL call can replace it.
        const std::string why = IMG_GetError();
        const auto [w, h] = indexedSize(file);
        if (w > 0 && h > 0) pic = Picture::blank(w, h);
        console::print(
            "Image cannot be read: \"" + file + "\" (" + full + ": " + why + ")" +
            (pic ? "; shown empty at its size " + std::to_string(w) + "x" + std::to_string(h) : ""));
    }
    // A blank picture or nullptr is stored as well, so a bad file is read and reported once.
    m_pictures[full] = pic;
    return pic;
}

int Assets::bestPictureScale(double windowScale) {
    int best = 1;
    // Logarithms compare ratios rather than differences: at 1.5 the distances are 0.41 to scale 1
    // and 0.29 to scale 2, so 2 wins, while at 1.4 it is 0.34 against 0.36 and 1 stays. A tie
    // keeps the smaller scale.
    for (int scale : kPictureScales)
        if (std::abs(std::log(scale / windowScale)) < std::abs(std::log(best / windowScale))) best = scale;
    return windowScale > 1 ? best : 1;
}

bool Assets::variantWithinBudget(const std::string& file) {
    const auto [w, h] = indexedSize(file);
    // An unknown file has size 0 by 0 and passes, to be judged after loading. At scale 2 a file of
    // 2048x1024 gives exactly 8388608 texels, which is still allowed.
    return static_cast<long long>(w) * h * m_pictureScale * m_pictureScale <= kMaxVariantTexels;
}

PicturePtr Assets::acceptVariant(const std::string& file, SDL_Surface* s) {
    if (!s) return nullptr;  // a missing variant is no fault: the file itself serves
    const std::string variant = scaledVariantName(file, m_pictureScale);
    auto [w, h] = indexedSize(file);
    // Without an index entry the size is derived from the variant itself. The division drops
    // remainders, so at scale 2 a width of 101 gives 50 and fails the test below, as 100 is not
    // 101.
    if (w == 0) w = s->w / m_pictureScale, h = s->h / m_pictureScale;
    if (s->w == w * m_pictureScale && s->h == h * m_pictureScale &&
        static_cast<long long>(s->w) * s->h <= kMaxVariantTexels)
        return std::make_shared<Picture>(s, m_pictureScale);
    // Only a wrong size is reported; a variant that is merely over the budget is dropped silently.
    if (s->w != w * m_pictureScale || s->h != h * m_pictureScale)
        console::print("Image variant does not fit: \"" + variant + "\" is " + std::to_string(s->w) + "x" +
                       std::to_string(s->h) + ", not " + std::to_string(m_pictureScale) + " times " +
                       std::to_string(w) + "x" + std::to_string(h) + "; \"" + file + "\" shown instead");
    SDL_FreeSurface(s);
    return nullptr;
}

PicturePtr Assets::displayPicture(const std::string& file) {
    if (m_pictureScale == 1 || !variantWithinBudget(file)) return picture(file);
    const std::string full = path(scaledVariantName(file, m_pictureScale));
    auto it = m_pictures.find(full);
    // A rejected or missing variant is cached as null under its own path, so later calls go
    // straight to the plain file.
    if (it == m_pictures.end())
        it = m_pictures.emplace(full, acceptVariant(file, IMG_Load(full.c_str()))).first;
    return it->second ? it->second : picture(file);
}

void Assets::preloadDisplayPictures(const std::vector<std::string>& files) {
    struct Load {
        std::string file, full;
        bool variant;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Load> loads;
    for (const std::string& file : files) {
        // The budget check may read the size index, so it is done here, before any worker starts.
        const bool variant = m_pictureScale > 1 && variantWithinBudget(file);
        const std::string full = path(variant ? scaledVariantName(file, m_pictureScale) : file);
        if (!m_pictures.count(full)) loads.push_back({file, full, variant});
    }
    // Decoding is all the work and touches nothing shared; the cache is filled afterwards, here.
    std::atomic<size_t> next{0};
    auto decode = [&] {
        // The atomic counter gives each index to one thread, so no two threads write the same
        // entry, and the vector does not change size meanwhile.
        for (size_t i = next++; i < loads.size(); i = next++) {
            SDL_Surface* s = IMG_Load(loads[i].full.c_str());
            // Converting here spreads that cost over the workers too. A failed conversion leaves
            // null and is then treated like a failed load.
            if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                s = converted;
            }
            loads[i].surface = s;
        }
    };
    // The reported core count may be 0, hence the lower bound. The calling thread is one of these:
    // 3 files on 8 cores give 3 threads, two of them in the pool. With nothing to load, no thread
    // starts.
    const size_t threads =
        std::min<size_t>(loads.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> pool;
    // A failed load leaves SDL's error text in thread-local storage, which SDL frees by itself only
    // for threads it started.
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back([&] {
            decode();
            SDL_TLSCleanup();
        });
    decode();
    // The surfaces may be read only once every worker has finished.
    for (auto& t : pool) t.join();
    for (Load& l : loads) {
        // Accepting a variant can print and read the index, so it waits until here. A null result
        // is stored too, which sends displayPicture() to the plain file.
        if (l.variant) m_pictures[l.full] = acceptVariant(l.file, l.surface);
        // An unreadable file is left for picture() to report when it is asked for.
        else if (l.surface)
            m_pictures[l.full] = std::make_shared<Picture>(l.surface);
    }
}

std::pair<int, int> Assets::indexedSize(const std::string& file) {
    if (!m_sizeIndexRead) {
        // Set before the file is opened, so a missing index is not looked for on every call.
        m_sizeIndexRead = true;
        m_sizeIndex.clear();
        std::ifstream in(path(kImageSizeIndex));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            int w = 0, h = 0;
            // The name runs up to the first tab and may contain spaces. Lines with missing,
            // non-positive or oversized numbers are ignored, and a repeated name takes its last
            // valid size.
            if (std::getline(fields, name, '\t') && fields >> w >> h && w > 0 && h > 0 && w <= 16384 &&
                h <= 16384)
                m_sizeIndex[name] = {w, h};
        }
    }
    // Names are matched as written in the index, relative to the root, not by full path.
    const auto it = m_sizeIndex.find(file);
    return it == m_sizeIndex.end() ? std::pair{0, 0} : it->second;
}

PicturePtr Assets::mask(const std::string& file) {
    const std::string full = path(file);
    if (auto it = m_masks.find(full); it != m_masks.end()) return it->second;
    PicturePtr src = picture(file);
    // An unreadable file whose size is known still gets a mask, made from its blank picture;
    // otherwise null is remembered.
    PicturePtr m = src ? maskFromGrey(*src, kMaskBorder) : nullptr;
    m_masks[full] = m;
    return m;
}

PicturePtr Assets::hueRotated(const PicturePtr& src, double angleDeg) {
    if (!src) return nullptr;
    // The second key field separates the effects, 1 here and 2 for blurring, and the unused
    // parameter is 0. Angles are compared as given, so 0 and 360 are computed separately.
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

void Assets::setFontFile(const std::string& name, const std::string& filePath) {
    m_fontFiles[name] = filePath;
}

std::string Assets::fontPath(const std::string& name) const {
    // A mapping set by setFontFile comes before the built-in names, so it can replace them too.
    if (auto it = m_fontFiles.find(name); it != m_fontFiles.end()) return path(it->second);
    if (name == "Coluna") return path("Coluna.otf");
    if (name == kSystemFont) return path("SystemFont.otf");
    return path(name);
}

TTF_Font* Assets::font(const std::string& name, int sizePx) {
    const std::string full = fontPath(name);
    // The key uses the resolved path, so two names for one file share a font, and a name mapped to
    // another file later opens that one.
    const auto key = std::make_pair(full, sizePx);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(full.c_str(), sizePx);
    if (!f) console::print("Font not found: \"" + name + "\" (" + full + ")");
    m_fonts[key] = f;
    return f;
}

}  // namespace engine
