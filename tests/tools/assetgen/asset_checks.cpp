/*
 * Checks asset files against the rules of the asset list. readAssetList turns the table into rows,
 * problemsWith tests one row's file according to its kind, and scaledVariantProblems tests the
 * larger copies of a picture. Both answer with text meant to follow the asset's name, empty when
 * nothing is wrong. Picture sizes come from decodeImage, so a size check also proves that the file
 * decodes.
 */
#include "asset_checks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <sndfile.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/assets.h"
#include "tools/assetgen/draw/canvas.h"

namespace fs = std::filesystem;

namespace assetcheck {

// The first line that is neither blank nor a comment holds the column titles and is dropped. A
// list that cannot be opened gives no rows.
std::vector<Row> readAssetList() {
    std::ifstream in(fs::path(CRESTLINE_SOURCE_DIR) / "assets" / "asset-list.tsv");
    std::vector<Row> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cols;
        std::stringstream ss(line);
        for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
        // getline yields no last column when the line ends in a tab, and a row may leave out
        // trailing columns. Padding to five keeps the indices below in range: a row with two
        // columns gets three empty ones.
        cols.resize(5);
        rows.push_back({cols[0], cols[1], cols[2], cols[3], cols[4]});
    }
    return rows;
}

fs::path assetRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("CRESTLINE_ASSETS"); env && *env) return env;
    return fs::path(CRESTLINE_SOURCE_DIR) / "build" / "assets";
}

// PNG files are read with cairo and all others with SDL_image; both paths end in four bytes per
// pixel, and a file that does not decode gives nullopt.
std::optional<Pixels> decodeImage(const fs::path& file) {
    Pixels px;
    if (file.extension() == ".png") {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        // Cairo returns a surface object even on failure, so the status is tested instead of null
        // and the surface is destroyed on this path too.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return std::nullopt;
        }
        px.width = cairo_image_surface_get_width(s);
        px.height = cairo_image_surface_get_height(s);
        px.rgba = assetgen::straightRgba(s);
        cairo_surface_destroy(s);
        return px;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    // The conversion makes a separate surface, so the loaded one is freed right away, whether or
    // not the conversion worked. RGBA32 means the byte order R, G, B, A on any machine.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    px.width = s->w;
    px.height = s->h;
    px.rgba.resize(static_cast<size_t>(px.width) * px.height * 4);
    // Rows are copied one at a time because the surface's pitch may be longer than the w * 4 bytes
    // of pixels.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w * 4,
                    &px.rgba[static_cast<size_t>(y) * s->w * 4]);
    SDL_FreeSurface(s);
    return px;
}

namespace {

std::optional<std::pair<int, int>> imageSize(const fs::path& file) {
    auto px = decodeImage(file);
    if (!px) return std::nullopt;
    return std::pair{px->width, px->height};
}

// "WxH", "*" for a free side; `op` is "", ">=" or "<=".
std::string sizeProblem(const std::string& rule, int w, int h, const fs::path& root) {
    if (rule.empty() || rule == "-") return "";
    const std::string have = std::to_string(w) + "x" + std::to_string(h);
    // A rule such as "=other.png" asks for the same size as that file, whose path is taken from
    // the asset root.
    if (rule[0] == '=') {
        auto other = imageSize(root / rule.substr(1));
        if (!other) return "its size reference " + rule.substr(1) + " does not decode";
        if (other->first != w || other->second != h)
            return "is " + have + ", not the size of " + rule.substr(1) + " (" +
                   std::to_string(other->first) + "x" + std::to_string(other->second) + ")";
        return "";
    }
    std::string op, dims = rule;
    // The operator applies to both sides. For ">=64x*" the rest is "64x*", so the width must be at
    // least 64 and any height passes.
    if (rule.rfind(">=", 0) == 0 || rule.rfind("<=", 0) == 0) {
        op = rule.substr(0, 2);
        dims = rule.substr(2);
    }
    const auto x = dims.find('x');
    if (x == std::string::npos) return "has an unreadable size rule " + rule;
    auto ok = [&](const std::string& want, int got) {
        if (want == "*") return true;
        const int v = std::stoi(want);
        return op.empty() ? got == v : op == ">=" ? got >= v : got <= v;
    };
    if (!ok(dims.substr(0, x), w) || !ok(dims.substr(x + 1), h))
        return "is " + have + ", the rule is " + rule;
    return "";
}

std::string framesProblem(const std::string& frames, int w, int h) {
    int count = 0, fw = 0, fh = 0;
    // The rule reads count, frame width, frame height. Values of zero or less are refused here,
    // before they are used as divisors.
    if (std::sscanf(frames.c_str(), "%dx%dx%d", &count, &fw, &fh) != 3 || count <= 0 || fw <= 0 || fh <= 0)
        return "is a sheet without a frame rule";
    // Frames must tile the sheet without a remainder, but spare cells are allowed. For "7x32x48" a
    // 128x96 sheet has 4 * 2 = 8 cells and passes.
    if (w % fw || h % fh || (w / fw) * (h / fh) < count)
        return "(" + std::to_string(w) + "x" + std::to_string(h) + ") does not hold " + frames;
    return "";
}

}  // namespace

std::string problemsWith(const Row& row, const fs::path& root) {
    const fs::path file = root / row.path;
    // A folder of that name counts as missing too.
    if (!fs::is_regular_file(file)) return "is missing";
    if (row.kind == "image" || row.kind == "sheet") {
        auto size = imageSize(file);
        if (!size) return "does not decode as an image";
        std::string p = sizeProblem(row.size, size->first, size->second, root);
        // The frame rule is looked at only once the size rule holds, so a sheet reports one
        // problem at a time.
        if (p.empty() && row.kind == "sheet") p = framesProblem(row.frames, size->first, size->second);
        return p;
    }
    if (row.kind == "sound" || row.kind == "music") {
        SF_INFO info{};
        SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
        // No handle exists after a failed open; passing null asks the library for the error of
        // that last open.
        if (!snd) return std::string("does not decode as sound: ") + sf_strerror(nullptr);
        sf_close(snd);
        return info.frames > 0 ? "" : "decodes to an empty sound";
    }
    if (row.kind == "emitter") {
        std::ifstream in(file);
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object
        // and so gets the same answer as an array.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        return doc.is_object() ? "" : "is not a JSON object";
    }
    if (row.kind == "font") {
        std::ifstream in(file, std::ios::binary);
        char tag[4] = {};
        in.read(tag, 4);
        // The length is given because one of the accepted tags contains zero bytes, which would
        // otherwise end the string early.
        const std::string t(tag, 4);
        return (t == "OTTO" || t == std::string("\0\1\0\0", 4) || t == "true") ? ""
                                                                               : "is not an OpenType font";
    }
    return "has an unknown kind " + row.kind;
}

std::string scaledVariantProblems(const Row& row, const fs::path& root) {
    if (row.kind != "image" && row.kind != "sheet") return "";
    const auto base = imageSize(root / row.path);
    if (!base) return "does not decode as an image";
    std::string problems;
    // Every scale is checked and the problems are joined, each ended by "; ", so one call reports
    // them all. A 100x50 picture needs a 200x100 copy at scale 2; scale 1 is the picture itself.
    for (int scale : engine::kPictureScales) {
        if (scale == 1) continue;
        const std::string variant = engine::scaledVariantName(row.path, scale);
        const auto size = imageSize(root / variant);
        if (!size)
            problems += variant + " is missing or does not decode; ";
        else if (size->first != base->first * scale || size->second != base->second * scale)
            problems += variant + " is " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                        ", not " + std::to_string(scale) + " times " + std::to_string(base->first) + "x" +
                        std::to_string(base->second) + "; ";
    }
    return problems;
}

}  // namespace assetcheck
