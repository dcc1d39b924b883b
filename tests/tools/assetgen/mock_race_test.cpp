// Composes race frames from the generated art the way the race lays it out (camera zoom, parallax,
// ground strips, car rig, obstacles, pickups, display), to check that the pieces cover the view.
// With CRESTLINE_MOCK_DIR set, the frames are also written there as mock_race_w<N>[_zoom1|_zoom075].png.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "generated_art.h"

namespace assetgen::testing {
namespace {

namespace fs = std::filesystem;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The size of every composed frame. uncoveredPixels scans exactly this area, so both composers
// must create their surfaces with it.
constexpr int kW = 1136, kH = 640;

// Decodes each picture once and keeps it as a cairo surface. The cache owns the surfaces: callers
// borrow the pointer, must not destroy it, and may use it only while this object lives.
struct Images {
    std::map<std::string, Surface> cache;
    cairo_surface_t* get(const std::string& path) {
        auto it = cache.find(path);
        if (it == cache.end()) {
            cairo_surface_t* s = nullptr;
            const Picture p = readPicture(worldArtDir() / path);
            // An unreadable picture has size 0 x 0 and becomes one clear pixel, so callers still
            // get a surface they can draw. The copy loops then do nothing.
            s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, p.w), std::max(1, p.h));
            unsigned char* d = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    const std::uint8_t* px = p.at(x, y);
                    const unsigned a = px[3];
                    // Cairo wants colour premultiplied by alpha in a native-endian word, while the
                    // decoded pixels are straight RGBA bytes. A channel of 200 at alpha 128 is
                    // stored as 200 * 128 / 255 = 100.
                    reinterpret_cast<std::uint32_t*>(d + y * stride)[x] =
                        (a << 24) | ((px[0] * a / 255) << 16) | ((px[1] * a / 255) << 8) | (px[2] * a / 255);
                }
            // Tells cairo that the pixels were changed behind its back; it must come before the
            // surface is used as a source.
            cairo_surface_mark_dirty(s);
            it = cache.emplace(path, Surface(s, &cairo_surface_destroy)).first;
        }
        return it->second.get();
    }
};

int width(cairo_surface_t* s) {
    return cairo_image_surface_get_width(s);
}
int height(cairo_surface_t* s) {
    return cairo_image_surface_get_height(s);
}

// Draws frame f (0-based) of a one-row sheet, or the whole image, centred at (x, y).
void put(cairo_t* cr, cairo_surface_t* s, double x, double y, double scale = 1, double angleRad = 0,
         double alpha = 1, int frames = 1, int f = 0) {
    // The division is done in double, so a sheet 1000 px wide with 20 frames gives 50 px each.
    // With the default single frame the whole picture is drawn.
    const double fw = static_cast<double>(width(s)) / frames, fh = height(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angleRad);
    cairo_scale(cr, scale, scale);
    // The clip is set after the transforms, so it turns and scales with the picture and keeps the
    // neighbouring frames out. The restore at the end lifts it again.
    cairo_rectangle(cr, -fw / 2, -fh / 2, fw, fh);
    cairo_clip(cr);
    // Shifts the sheet left until frame f lies under the clip: with 50 px frames, frame 3 puts the
    // sheet's left edge at -25 - 150 = -175.
    cairo_set_source_surface(cr, s, -fw / 2 - f * fw, -fh / 2);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Places the top left corner at (x, y) under the current transform, with no clip. It leaves its
// source set on the context, which is harmless to put, as that sets its own.
void putCorner(cairo_t* cr, cairo_surface_t* s, double x, double y, double alpha = 1) {
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint_with_alpha(cr, alpha);
}

// The height of the course at x. As y grows downwards, larger values are lower ground; the result
// stays within 470 ± 98, that is 372 to 568.
double ground(double x) {
    return 470 + 70 * std::sin(x / 380) + 28 * std::sin(x / 130);
}

// x of a parallax copy after the 4096 px wrap.
double wrapped(double x) {
    while (x < -2048) x += 4096;
    while (x > 2048) x -= 4096;
    // The result lies within -2048..2048. At carX 3000 and a factor of 0.45, the copies at 0 and
    // 2048 move to -1350 and 698, still 2048 apart.
    return x;
}

// Wheel centres relative to the middle of the car body, in pixels before the body is tilted;
// positive y is below the middle.
struct CarRig {
    double rearX, rearY, frontX, frontY;
};
const std::map<int, CarRig> kRigs = {{1, {-62, 42, 55, 48}}, {2, {-54, 52, 64, 53}}, {3, {-60, 40, 70, 40}},
                                     {4, {-69, 67, 55, 67}}, {5, {-58, 37, 61, 37}}, {6, {-71, 40, 59, 40}}};

// Draws back to front, since each layer covers the one before: sky, three parallax layers, ground,
// obstacles, car, then the display. The car number must be a key of kRigs, or at() throws. The
// caller owns the returned surface.
Surface composeRace(Images& img, int world, double zoom, int car) {
    const std::string dir = "mundo" + std::to_string(world) + "/";
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(out);
    const double carX = 3000;
    const CarRig rig = kRigs.at(car);
    cairo_surface_t* wheel = img.get("coches/rueda" + std::to_string(car) + ".png");
    const double r = width(wheel) / 2.0;
    // The tilt comes from the ground heights 60 px either side of the car, so the run is 120 px. A
    // positive angle means the ground drops to the right.
    const double slope = std::atan2(ground(carX + 60) - ground(carX - 60), 120);
    // Raises the body by the mean wheel offset plus the wheel radius, so that the wheels rest on
    // the ground on average. For car 1 the mean is (42 + 48) / 2 = 45.
    const double carY = ground(carX) - (rig.rearY + rig.frontY) / 2 - r;

    // Camera group.
    cairo_translate(cr, -80 * zoom, -100 + (1.3 - zoom) * 160);
    cairo_scale(cr, zoom, zoom);
    put(cr, img.get(dir + "cielo.jpg"), 568, 320);
    for (double ox : {0.0, 2048.0}) {
        cairo_surface_t* far = img.get(dir + "01.png");
        // Each layer moves by a fraction of carX, and a larger fraction makes it look nearer: 0.05
        // here, then 0.25 and 0.45.
        putCorner(cr, far, wrapped(ox - carX * 0.05), 620 - height(far));
    }
    for (double ox : {0.0, 2048.0}) {
        cairo_surface_t* mid = img.get(dir + "02.png");
        putCorner(cr, mid, wrapped(ox - carX * 0.25), 640 + 256 - carY * 0.25 - height(mid));
    }
    for (double ox : {0.0, 2048.0})
        putCorner(cr, img.get(dir + "03.png"), wrapped(ox - carX * 0.45), 256 - carY * 0.35,
                  ox == 0 ? 0.5 : 0.3);

    // World group: the camera holds the car body at (350, 350).
    cairo_save(cr);
    // Everything up to the matching restore uses course coordinates. At zoom 1 the body's middle
    // ends up on screen at (350 - 80, 350 - 52) = (270, 298).
    cairo_translate(cr, 350 - carX, 350 - carY);
    cairo_surface_t* tex = img.get(dir + "textura.png");
    // The strips run from 700 px behind the car to 1700 px ahead. The widest view, at zoom 0.75,
    // reaches 80 + 1136 / 0.75, about 1595, while the strips reach at least 350 + 1700 = 2050 in
    // the same units.
    for (int i = static_cast<int>((carX - 700) / 32); i < (carX + 1700) / 32; ++i) {
        const double x0 = 32.0 * i, x1 = x0 + 32;
        const double tl = 1.05 * (ground(x0) - 60) - 20, tr = 1.05 * (ground(x1) - 60) - 20;
        // Stretches the 1024 px strip so that its bottom is near 1344 whatever the height of its
        // top. For level ground at 500 the top is 442 and the scale is 902 / 1024, about 0.88.
        const double sy = (1344 - (tl + tr) / 2) / 1024;
        cairo_save(cr);
        cairo_matrix_t m;
        // The shear term makes the top edge slope from tl to tr, so neighbouring strips meet
        // without steps. The 1.03 widens each strip to 32.96 px, overlapping the next one and
        // hiding the seam.
        cairo_matrix_init(&m, 1.03, (tr - tl) / 32, 0, sy, x0, tl);
        cairo_transform(cr, &m);
        cairo_rectangle(cr, 0, 0, 32, 1024);
        cairo_clip(cr);
        // Picks one of 32 slices of the texture, so the pattern repeats every 1024 px of course:
        // strips 71 and 103 both use slice 7.
        cairo_set_source_surface(cr, tex, -32.0 * (i % 32), 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Obstacles and pickups around the car.
    const double sawX = carX + 330;
    cairo_save(cr);
    // Cuts the saw off 18 px below the ground line, so the rest of the blade seems to be sunk in
    // the course.
    cairo_rectangle(cr, sawX - 70, 0, 140, ground(sawX) + 18);
    cairo_clip(cr);
    put(cr, img.get("images/sierra.png"), sawX, ground(sawX), 1, 0.3);
    cairo_restore(cr);
    put(cr, img.get("images/sierra_s.png"), sawX, ground(sawX) - 1, 1, 0, 0.4);
    const double spikeX = carX - 180;
    put(cr, img.get("images/pinchos" + std::to_string(world) + ".png"), spikeX - 32, ground(spikeX) - 19);
    put(cr, img.get("images/tronco2.png"), carX + 200, ground(carX + 200) - 9);
    for (int k = 0; k < 12; ++k) {
        // World 3 cycles through rocks 6 to 8, the other worlds through 1 to 5. Below, k % 3
        // stacks them in three rows 9 px apart, and k also serves as the angle in radians.
        const std::string rock = "images/roca" + std::to_string(world == 3 ? 6 + k % 3 : 1 + k % 5) + ".png";
        put(cr, img.get(rock), carX + 440 + 7 * k, ground(carX + 440) - 8 - (k % 3) * 9, 0.8 + 0.05 * k, k);
    }
    for (int j = 1; j <= 4; ++j) {
        const double x = carX + 60 + 96 * j;
        // Coins hang 100 px above the ground but no lower than y = 380, which takes effect where
        // the ground is below 480. The four coins show frames 4, 8, 12 and 16.
        put(cr, img.get("images/moneda.png"), x, std::min(ground(x) - 100, 380.0), 1, 0, 1, 20, (j * 4) % 20);
    }
    put(cr, img.get("images/pila.png"), carX - 120, ground(carX - 120) - 100);
    put(cr, img.get("images/gem" + std::to_string(world) + ".png"), carX + 560, ground(carX + 560) - 70, 1.6,
        0, 0.8, 20, 14);

    // The car: shadow, head, driver, body, wheels.
    cairo_surface_t* shadow = img.get("images/shadow.png");
    put(cr, shadow, carX, ground(carX) + 0, 1.1, slope, 0.8);
    cairo_save(cr);
    cairo_translate(cr, carX, carY);
    // The parts of the car are placed in the body's own tilted axes, so the rig offsets turn with
    // it. The shadow was drawn before this and takes the slope itself.
    cairo_rotate(cr, slope);
    put(cr, img.get("coches/cabeza.png"), -19, -33, 1, 0, 1, 2, 0);
    put(cr, img.get("coches/cuerpo.png"), -4, 0);
    put(cr, img.get("coches/car" + std::to_string(car) + ".png"), 0, 0);
    put(cr, wheel, rig.rearX, rig.rearY, 1, 0.4);
    put(cr, wheel, rig.frontX, rig.frontY, 1, 1.1);
    cairo_restore(cr);
    if (world == 2) put(cr, img.get("images/cochescudo.png"), carX, carY, 1, 0, 0.5);  // shielded
    cairo_restore(cr);

    // The race display, fixed to the screen.
    cairo_identity_matrix(cr);
    put(cr, img.get("images/score.png"), 50, 44);
    put(cr, img.get("images/crono.png"), 880, 44);
    putCorner(cr, img.get("images/meta4.png"), 360, 42, 0.2);
    putCorner(cr, img.get("images/meta3.png"), 360, 42);
    put(cr, img.get("images/meta1.png"), 783, 70);
    put(cr, img.get("images/meta7.png"), 360 + 2 + 150 - 20, 70);
    put(cr, img.get("images/meta5.png"), 360 + 2 + 150, 70);
    put(cr, img.get("images/botonpause.png"), 1080, 56);
    cairo_surface_t* plate = img.get("images/gasoil.png");
    putCorner(cr, plate, 568 - width(plate) / 2.0, 642 - height(plate), 0.7);
    {  // the scale through its mask at 60 % fuel
        const double fuel = 60;
        cairo_surface_t* scale = img.get("images/gasoilk.png");
        cairo_surface_t* maskPic = img.get("images/gasoilkm.png");
        cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, width(maskPic), height(maskPic));
        cairo_surface_flush(maskPic);
        // Copies bits 16 to 23, the red channel, into an alpha-only surface. The picture's
        // brightness thus becomes the mask; clear pixels count as 0 because their colour is
        // premultiplied.
        for (int y = 0; y < height(maskPic); ++y)
            for (int x = 0; x < width(maskPic); ++x)
                cairo_image_surface_get_data(alpha)[y * cairo_image_surface_get_stride(alpha) + x] =
                    static_cast<unsigned char>(
                        (reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(maskPic) +
                                                          y * cairo_image_surface_get_stride(maskPic))[x] >>
                         16) &
                        0xff);
        cairo_surface_mark_dirty(alpha);
        // Collects the scale picture on a layer of its own, so that it stays in place while only
        // the mask moves with the fuel.
        cairo_push_group(cr);
        put(cr, scale, 568, 574);
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_save(cr);
        // The mask slides and turns with the fuel. At 60 its centre is 568 + 113.4 - 95 = 586.4
        // and its angle 30 - 25 = 5 degrees; at 0 it is 473 and -25 degrees.
        cairo_translate(cr, 568 + fuel * 189 / 100 - 95, 574);
        cairo_rotate(cr, (fuel / 2 - 25) * M_PI / 180);
        cairo_translate(cr, -width(maskPic) / 2.0, -height(maskPic) / 2.0);
        cairo_matrix_t toMask;
        // The matrix is taken while the mask's placement is in force, then dropped so that the
        // content is set unmoved. Setting the source before the reset would shift the scale along
        // with the mask.
        cairo_get_matrix(cr, &toMask);
        cairo_identity_matrix(cr);
        cairo_set_source(cr, content);
        cairo_pattern_t* maskPattern = cairo_pattern_create_for_surface(alpha);
        // A pattern matrix maps from drawing space to pattern space, the reverse of a placement,
        // hence the inverse.
        cairo_matrix_invert(&toMask);
        cairo_pattern_set_matrix(maskPattern, &toMask);
        cairo_mask(cr, maskPattern);
        cairo_pattern_destroy(maskPattern);
        cairo_restore(cr);
        cairo_pattern_destroy(content);
        cairo_surface_destroy(alpha);
        cairo_surface_t* needle = img.get("images/aguja.png");
        cairo_save(cr);
        // The needle turns about a point 98 px below the bottom of the screen, with its lower edge
        // centred there. Fuel 60 gives -33 + 38.4 = 5.4 degrees from upright.
        cairo_translate(cr, 568, 738);
        cairo_rotate(cr, (-33 + fuel * 64 / 100) * M_PI / 180);
        putCorner(cr, needle, -width(needle) / 2.0, -height(needle));
        cairo_restore(cr);
    }
    cairo_surface_t* frame = img.get("images/gasoilm.png");
    putCorner(cr, frame, 568 - width(frame) / 2.0, 642 - height(frame));
    cairo_surface_t* gas = img.get("images/play.png");
    put(cr, gas, kW - width(gas) / 2.0 - 10, kH - height(gas) / 2.0 - 10, 1, 0, 0.9);
    // The same picture turned by half a circle serves as the button on the left.
    put(cr, gas, width(gas) / 2.0 + 10, kH - height(gas) / 2.0 - 10, 1, M_PI, 0.9);
    cairo_destroy(cr);
    // Finishes pending drawing before the caller reads the pixels directly. The surface outlives
    // the context because it holds its own reference.
    cairo_surface_flush(out);
    return Surface(out, &cairo_surface_destroy);
}

// Two stretches of flat course at zoom 1 with the built obstacles, to see their parts fit together.
Surface composeObstacles(Images& img, int world, int part) {
    const std::string dir = "mundo" + std::to_string(world) + "/", w = std::to_string(world);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(out);
    const double g = 500;
    // The same camera offset as composeRace at zoom 1. The later shift by (80, -70) cancels the
    // sideways part and puts the ground line at 500 - 122 = 378 on screen.
    cairo_translate(cr, -80, -52);
    put(cr, img.get(dir + "cielo.jpg"), 568, 320);
    cairo_surface_t* far = img.get(dir + "01.png");
    putCorner(cr, far, -300, 620 - height(far));
    cairo_surface_t* mid = img.get(dir + "02.png");
    putCorner(cr, mid, -700, 640 + 256 - 450 * 0.25 - height(mid));
    putCorner(cr, img.get(dir + "03.png"), -900, 256 - 450 * 0.35, 0.5);
    cairo_translate(cr, 80, -70);
    cairo_surface_t* tex = img.get(dir + "textura.png");
    // Level ground needs no shear, so one top and one scale serve all strips. The 40 strips span
    // 1280 px, more than the 1136 px view.
    const double top = 1.05 * (g - 60) - 20, sy = (1344 - top) / 1024;
    for (int i = 0; i < 40; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 32.0 * i, top);
        cairo_scale(cr, 1.03, sy);
        cairo_rectangle(cr, 0, 0, 32, 1024);
        cairo_clip(cr);
        cairo_set_source_surface(cr, tex, -32.0 * (i % 32), 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    const double deg = M_PI / 180;
    if (part == 0) {
        double x = 200;  // seesaw
        put(cr, img.get("images/shadow.png"), x, g - 5, 1.4);
        put(cr, img.get("images/balancin_base.png"), x, g - 68);
        put(cr, img.get("images/balancin2.png"), x, g - 140, 1, -12 * deg);
        x = 560;  // slider
        for (double cx : {x - 58, x + 60}) {
            put(cr, img.get("images/shadow.png"), cx, g, 1.5);
            put(cr, img.get("images/engranaje.png"), cx, g - 88, 1, 0.2);
            put(cr, img.get("images/deslizh_eje.png"), cx, g - 84);
            put(cr, img.get("images/engranaje.png"), cx, g - 48, 1, 0.5);
            put(cr, img.get("images/engranaje.png"), cx, g - 44, 1, 0.1);
        }
        put(cr, img.get("images/deslizh2.png"), x + 40, g - 130);
        x = 880;  // spring lift
        put(cr, img.get("images/shadow.png"), x, g, 1.5);
        cairo_surface_t* spring = img.get("images/muelle.png");
        // Worked out from the picture's height, so the spring's foot stays 8 px below the ground
        // line however tall it is.
        put(cr, spring, x, g + 8 - height(spring) / 2.0);
        cairo_save(cr);
        cairo_translate(cr, x, g - 128);
        cairo_scale(cr, 0.75, 1);
        put(cr, img.get("images/balancin2.png"), 0, 0);
        cairo_restore(cr);
        x = 1120;  // bollard, raised, cut off 18 px below the ground
        cairo_save(cr);
        cairo_rectangle(cr, x - 82 - 50, 0, 100, g + 18);
        cairo_clip(cr);
        put(cr, img.get("images/bolardo" + w + ".png"), x - 82, g - 32);
        cairo_restore(cr);
        put(cr, img.get("images/bolardocont.png"), x - 82, g - 6, 1, 0, 0.7);
    } else {
        double x = 180;  // castle
        put(cr, img.get("images/castillo4.png"), x, g - 6);
        // Subtracting 3.5 centres the six pieces on x: they run from about -95.8 to +95.8, some
        // 38.3 px apart.
        for (int i = 1; i <= 6; ++i)
            put(cr, img.get("images/castillo3.png"), x + (i - 3.5) * 230 / 6, g - 57);
        put(cr, img.get("images/castillo2.png"), x, g - 128);
        put(cr, img.get("images/castillo1.png"), x, g - 172);
        // A bridge over a pit between 360 and 560, sagging in the middle.
        for (int i = 0; i < 7; ++i) {
            const double px = 374 + 28 * i;
            // Half a sine wave over the seven planks: the middle one sinks by the full 6 px and
            // the end ones by about 1.3.
            put(cr, img.get("images/puente" + w + ".png"), px, g - 3 + 6 * std::sin((i + 0.5) / 7 * M_PI), 1);
        }
        // The finish: temple pair, banner, gem over it, crown.
        const double finish = 860;
        put(cr, img.get(dir + "templo.png"), finish - 264 + 512, g - 102);
        cairo_save(cr);
        cairo_translate(cr, finish - 264 + 1024 + 512, g - 102);
        cairo_scale(cr, -1, 1);
        put(cr, img.get(dir + "templo.png"), 0, 0);
        cairo_restore(cr);
        put(cr, img.get("images/meta.png"), finish, g - 200);
        put(cr, img.get("images/gem6.png"), finish, g - 70, 1.6, 0, 0.8, 20, 14);
        put(cr, img.get("images/tiarel.png"), finish, g - 70, 1, 0, 0.9);
        // A drawbridge leaf hinged at 1080, lifted 20 degrees.
        cairo_save(cr);
        cairo_translate(cr, 1080, g);
        cairo_rotate(cr, -20 * deg);
        cairo_scale(cr, 0.8, 1);
        cairo_surface_t* leaf = img.get("images/balancin1.png");
        // Puts the middle of the leaf's left edge on the hinge, so the rotation lifts only its far
        // end.
        putCorner(cr, leaf, 0, -height(leaf) / 2.0);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return Surface(out, &cairo_surface_destroy);
}

// Counts pixels that are not fully opaque. Frames start out clear, so any gap in the sky and
// ground shows up here, while translucent pieces over an opaque background leave it opaque.
size_t uncoveredPixels(cairo_surface_t* s) {
    size_t n = 0;
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((reinterpret_cast<const std::uint32_t*>(d + y * cairo_image_surface_get_stride(s))[x] >>
                 24) != 255)
                ++n;
    return n;
}

TEST(MockRace, SkyLayersAndGroundCoverTheWholeViewFromRestToHighSpeed) {
    // Shared by all the frames, so a picture used in several worlds or zooms is decoded once.
    Images img;
    const char* out = std::getenv("CRESTLINE_MOCK_DIR");
    for (int world = 1; world <= 4; ++world) {
        for (double zoom : {1.5, 1.0, 0.75}) {
            Surface frame = composeRace(img, world, zoom, world == 4 ? 4 : world);
            EXPECT_EQ(uncoveredPixels(frame.get()), 0u) << "world " << world << " zoom " << zoom;
            if (out) {
                const std::string suffix = zoom == 1.5 ? "" : zoom == 1.0 ? "_zoom1" : "_zoom075";
                const fs::path file =
                    fs::path(out) / ("mock_race_w" + std::to_string(world) + suffix + ".png");
                // The folder must already exist, as nothing here creates it; otherwise writing
                // fails and so does the test.
                EXPECT_EQ(cairo_surface_write_to_png(frame.get(), file.c_str()), CAIRO_STATUS_SUCCESS);
            }
        }
    }
}

TEST(MockRace, ObstacleStretchesCoverTheView) {
    Images img;
    const char* out = std::getenv("CRESTLINE_MOCK_DIR");
    for (int world = 1; world <= 4; ++world)
        for (int part = 0; part < 2; ++part) {
            // Part 0 shows the seesaw, slider, lift and bollard; part 1 shows the castle, bridge,
            // finish and drawbridge. File names count the parts from 1.
            Surface frame = composeObstacles(img, world, part);
            EXPECT_EQ(uncoveredPixels(frame.get()), 0u) << "world " << world;
            if (out) {
                const fs::path file = fs::path(out) / ("mock_obstacles_w" + std::to_string(world) + "_" +
                                                       std::to_string(part + 1) + ".png");
                EXPECT_EQ(cairo_surface_write_to_png(frame.get(), file.c_str()), CAIRO_STATUS_SUCCESS);
            }
        }
}

}  // namespace
}  // namespace assetgen::testing
