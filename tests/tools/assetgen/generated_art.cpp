#include "generated_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace assetgen::testing {

namespace fs = std::filesystem;

Picture readPicture(const fs::path& file) {
    Picture p;
    if (file.extension() == ".png") {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            p.w = cairo_image_surface_get_width(s);
            p.h = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                    const unsigned a = v >> 24;
                    auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
                    std::uint8_t* o = &p.rgba[(static_cast<size_t>(y) * p.w + x) * 4];
                    o[0] = un((v >> 16) & 0xff);
                    o[1] = un((v >> 8) & 0xff);
                    o[2] = un(v & 0xff);
                    o[3] = static_cast<std::uint8_t>(a);
                }
        }
        cairo_surface_destroy(s);
        return p;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

std::vector<std::string> runJobs(const Jobs& jobs, const fs::path& dir) {
    fs::remove_all(dir);
    std::atomic<size_t> next{0};
    std::mutex m;
    std::vector<std::string> failed;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const fs::path file = dir / jobs[i].path;
                fs::create_directories(file.parent_path());
                jobs[i].write(file);
            } catch (const std::exception&) {
                std::lock_guard lock(m);
                failed.push_back(jobs[i].path);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(2u, std::min(8u, std::thread::hardware_concurrency())); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return failed;
}

const Jobs& worldArtJobs() {
    static const Jobs jobs = [] {
        Jobs j;
        addWorldArt(j, Inputs{fs::path(CRESTLINE_SOURCE_DIR) / "assets"});
        return j;
    }();
    return jobs;
}

TempDir::TempDir(const std::string& name)
    : path(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

const fs::path& worldArtDir() {
    // The build writes the art into CRESTLINE_ASSETS; without it (or with files missing) make our own.
    static const fs::path built = [] {
        const char* env = std::getenv("CRESTLINE_ASSETS");
        if (!env) return fs::path();
        for (const Job& j : worldArtJobs())
            if (!fs::exists(fs::path(env) / j.path)) return fs::path();
        return fs::path(env);
    }();
    if (!built.empty()) return built;
    static const TempDir dir("crestline_worldart");
    static const bool generated = [] {
        runJobs(worldArtJobs(), dir.path);
        return true;
    }();
    (void)generated;
    return dir.path;
}

}  // namespace assetgen::testing
