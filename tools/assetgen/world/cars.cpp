// Race car parts under "coches/": six bodies drawn around the car origin (the image centre), each with
// an outline image of the same size whose alpha is the physics shape, the wheels (whose width is the
// wheel radius x 2), and the fox driver: torso and a two-frame blinking head.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/world/cars.h"

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/sheet.h"
#include "tools/assetgen/world/art_job.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgba kInk = hex(0x1d1b26);
const Rgba kTrim = hex(0x2e3138);
const Rgba kChrome = hex(0xc9ced6);

struct CarSpec {
    int width, height;
    Point2 rear, front;  // wheel centres from the origin
    int wheelDiameter;
    Rgba paint;
    std::function<void(cairo_t*)> hull;     // the solid body: drawn painted, and traced for physics
    std::function<void(cairo_t*)> behind;   // cage, bars: drawn before the hull
    std::function<void(cairo_t*)> details;  // windows, lights, stripes: drawn over the hull
    // What the collision shape adds to the hull: the outer cage bars, panes, lamps and wings that
    // the picture shows beyond it. A bar stops short of the hull at one end, so that the shape
    // does not close round the open cage and weigh the car down with its inside.
    std::function<void(cairo_t*)> frame = [](cairo_t*) {};
};

// A bar of the collision shape: the drawn bar's tube without its ink, so that it weighs little
// and the drawn bar stands no more than its ink beyond it.
void solidBar(cairo_t* cr, std::initializer_list<Point2> pts, double width) {
    cairo_new_path(cr);
    for (const Point2& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void solidPolygon(cairo_t* cr, std::initializer_list<Point2> pts) {
    cairo_new_path(cr);
    for (const Point2& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void wheelWell(cairo_t* cr, Point2 c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r + 5, kPi, 2 * kPi);
    cairo_close_path(cr);
    setColor(cr, hex(0x15141a));
    cairo_fill(cr);
}

void glass(cairo_t* cr, double x0, double y0, double x1, double y1) {
    sourceLinear(cr, x0, y0, x1, y1,
                 {{0, hex(0xdff4ff, 0.55)}, {0.5, hex(0x8cc8ec, 0.35)}, {1, hex(0x5a8fb8, 0.5)}});
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void bar(cairo_t* cr, std::initializer_list<Point2> pts, double width, const Rgba& c) {
    cairo_new_path(cr);
    bool first = true;
    for (const Point2& p : pts) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void lamp(cairo_t* cr, double x, double y, double rx, double ry, const Rgba& c) {
    ellipse(cr, x, y, rx, ry);
    sourceRadial(cr, x - rx * 0.3, y - ry * 0.3, 0, x, y, std::max(rx, ry), {{0, hex(0xffffff)}, {1, c}});
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Car 1: a sturdy open jeep.
CarSpec jeep() {
    CarSpec s{200, 140, {-62, 42}, {55, 48}, 44, hex(0xd63a2f), {}, {}, {}};
    s.frame = [](cairo_t* cr) {
        solidBar(cr, {{-70, -4}, {-64, -50}, {-50, -54}, {-47, -16}}, 5);
        solidPolygon(cr, {{23, -6}, {34, -42}, {42, -42}, {34, -6}});  // windscreen and its bar
        roundedRect(cr, 70, -12, 14, 6, 3);
        cairo_fill(cr);
    };
    s.hull = [](cairo_t* cr) {
        cairo_move_to(cr, -94, 34);
        cairo_line_to(cr, -96, 2);
        cairo_curve_to(cr, -96, -4, -92, -6, -86, -6);
        cairo_line_to(cr, -44, -6);
        cairo_line_to(cr, -38, 2);
        cairo_line_to(cr, 16, 2);
        cairo_line_to(cr, 26, -8);
        cairo_line_to(cr, 80, -6);
        cairo_curve_to(cr, 90, -5, 94, 2, 94, 10);
        cairo_line_to(cr, 92, 38);
        cairo_curve_to(cr, 80, 40, 60, 42, 40, 40);
        cairo_line_to(cr, -30, 40);
        cairo_curve_to(cr, -60, 40, -80, 38, -94, 34);
        cairo_close_path(cr);
    };
    s.behind = [](cairo_t* cr) {
        bar(cr, {{-70, -4}, {-64, -50}, {-50, -54}, {-46, -4}}, 5, kTrim);
        bar(cr, {{24, -6}, {34, -40}}, 4, kTrim);
    };
    s.details = [](cairo_t* cr) {
        cairo_move_to(cr, 26, -8);
        cairo_line_to(cr, 36, -42);
        cairo_line_to(cr, 42, -42);
        cairo_line_to(cr, 34, -7);
        cairo_close_path(cr);
        glass(cr, 26, -42, 42, -7);
        cairo_rectangle(cr, -90, 14, 180, 6);
        setColor(cr, hex(0xffffff, 0.85));
        cairo_fill(cr);
        lamp(cr, 88, 4, 5, 7, hex(0xffe27a));
        lamp(cr, -92, 6, 3, 6, hex(0xff4a3a));
        for (double x : {-20.0, 8.0}) {
            roundedRect(cr, x, 8, 12, 4, 2);
            setColor(cr, kTrim);
            cairo_fill(cr);
        }
        roundedRect(cr, 70, -12, 14, 6, 3);  // bonnet scoop
        setColor(cr, kTrim);
        cairo_fill(cr);
    };
    return s;
}

// Car 2: a pickup truck with a closed cab.
CarSpec pickup() {
    CarSpec s{220, 156, {-54, 52}, {64, 53}, 48, hex(0x2f6fd6), {}, {}, {}};
    s.hull = [](cairo_t* cr) {
        cairo_move_to(cr, -104, 42);
        cairo_line_to(cr, -106, 0);
        cairo_line_to(cr, -44, 0);
        cairo_line_to(cr, -44, -48);
        cairo_curve_to(cr, -44, -54, -40, -56, -34, -56);
        cairo_line_to(cr, 14, -56);
        cairo_curve_to(cr, 20, -56, 24, -52, 28, -46);
        cairo_line_to(cr, 42, -10);
        cairo_line_to(cr, 96, -6);
        cairo_curve_to(cr, 104, -5, 106, 2, 106, 10);
        cairo_line_to(cr, 104, 44);
        cairo_curve_to(cr, 60, 48, -60, 48, -104, 42);
        cairo_close_path(cr);
    };
    s.behind = [](cairo_t*) {};
    s.details = [](cairo_t* cr) {
        // The cab's window: the driver shows through it.
        cairo_move_to(cr, -38, -48);
        cairo_line_to(cr, 14, -48);
        cairo_line_to(cr, 30, -12);
        cairo_line_to(cr, -38, -12);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        glass(cr, -38, -48, 30, -12);
        cairo_rectangle(cr, -104, -2, 58, 6);  // bed rail
        setColor(cr, kTrim);
        cairo_fill(cr);
        cairo_move_to(cr, -100, 22);
        cairo_line_to(cr, 102, 22);
        setColor(cr, shade(hex(0x2f6fd6), -0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundedRect(cr, -10, 6, 14, 4, 2);
        setColor(cr, kTrim);
        cairo_fill(cr);
        lamp(cr, 100, 4, 5, 7, hex(0xffe27a));
        lamp(cr, -103, 8, 3, 7, hex(0xff4a3a));
        roundedRect(cr, 92, 26, 16, 10, 3);  // bumper
        setColor(cr, kChrome);
        cairo_fill(cr);
    };
    return s;
}

// Car 3: a low rally coupe with a spoiler.
CarSpec coupe() {
    CarSpec s{220, 120, {-60, 40}, {70, 40}, 40, hex(0xf2c12e), {}, {}, {}};
    s.frame = [](cairo_t* cr) {
        solidBar(cr, {{-96, -4}, {-100, -22}}, 4);
        roundedRect(cr, -110, -28, 26, 7, 3);
        cairo_fill(cr);
    };
    s.hull = [](cairo_t* cr) {
        cairo_move_to(cr, -104, 30);
        cairo_line_to(cr, -106, 2);
        cairo_line_to(cr, -70, -6);
        cairo_curve_to(cr, -56, -10, -50, -44, -36, -50);
        cairo_curve_to(cr, -20, -56, 8, -56, 22, -44);
        cairo_line_to(cr, 46, -16);
        cairo_curve_to(cr, 80, -12, 100, -6, 106, 4);
        cairo_line_to(cr, 106, 28);
        cairo_curve_to(cr, 60, 34, -60, 34, -104, 30);
        cairo_close_path(cr);
    };
    s.behind = [](cairo_t* cr) { bar(cr, {{-96, -4}, {-100, -22}}, 4, kTrim); };
    s.details = [](cairo_t* cr) {
        cairo_move_to(cr, -50, -10);
        cairo_curve_to(cr, -44, -36, -36, -46, -20, -48);
        cairo_line_to(cr, 6, -48);
        cairo_curve_to(cr, 14, -46, 26, -32, 38, -14);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        glass(cr, -50, -48, 38, -10);
        roundedRect(cr, -110, -28, 26, 7, 3);  // spoiler wing
        setColor(cr, kTrim);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {  // racing stripes
            cairo_move_to(cr, -100, 8 + i * 6);
            cairo_line_to(cr, 102, 8 + i * 6);
            setColor(cr, i == 1 ? hex(0xffffff, 0.9) : withAlpha(kInk, 0.85));
            cairo_set_line_width(cr, i == 1 ? 4 : 1.5);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, -6, -2, 9, 0, 2 * kPi);  // number roundel
        setColor(cr, hex(0xffffff));
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        lamp(cr, 100, 6, 6, 5, hex(0xfff2a0));
        lamp(cr, -103, 8, 3, 6, hex(0xff4a3a));
    };
    return s;
}

// Car 4: a monster truck standing high on its big wheels.
CarSpec monster() {
    CarSpec s{224, 202, {-69, 67}, {55, 67}, 68, hex(0x3fae3a), {}, {}, {}};
    s.frame = [](cairo_t* cr) {
        for (double x : {-36.0, -22.0, -8.0}) {
            ellipse(cr, x, -64, 5, 4);
            cairo_fill(cr);
        }
    };
    s.hull = [](cairo_t* cr) {
        cairo_move_to(cr, -104, 26);
        cairo_line_to(cr, -106, -6);
        cairo_line_to(cr, -46, -8);
        cairo_line_to(cr, -42, -52);
        cairo_curve_to(cr, -41, -58, -36, -60, -30, -60);
        cairo_line_to(cr, 10, -60);
        cairo_line_to(cr, 30, -18);
        cairo_line_to(cr, 96, -14);
        cairo_curve_to(cr, 104, -13, 108, -6, 108, 2);
        cairo_line_to(cr, 106, 28);
        cairo_curve_to(cr, 60, 34, -60, 34, -104, 26);
        cairo_close_path(cr);
    };
    s.behind = [](cairo_t* cr) {
        // Suspension arms and springs down to the wheel hubs.
        for (Point2 w : {Point2{-69, 67}, Point2{55, 67}}) {
            bar(cr, {{w.x - 20, 24}, {w.x, w.y}}, 6, kTrim);
            bar(cr, {{w.x + 20, 24}, {w.x, w.y}}, 6, kTrim);
            for (int i = 0; i < 5; ++i) {
                cairo_move_to(cr, w.x - 7, 28 + i * 7);
                cairo_line_to(cr, w.x + 7, 31 + i * 7);
            }
            setColor(cr, hex(0xf2c12e));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        bar(cr, {{-76, 30}, {62, 30}}, 8, kTrim);
    };
    s.details = [](cairo_t* cr) {
        cairo_move_to(cr, -36, -52);
        cairo_line_to(cr, 6, -52);
        cairo_line_to(cr, 22, -18);
        cairo_line_to(cr, -38, -18);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        glass(cr, -38, -52, 22, -18);
        // Flames on the flank.
        cairo_move_to(cr, 100, 0);
        for (int i = 0; i < 5; ++i) {
            const double x = 80 - i * 26;
            cairo_curve_to(cr, x + 6, -12, x - 4, -8, x - 10, 4 - (i % 2) * 4);
            cairo_curve_to(cr, x - 4, 10, x + 4, 14, x - 14, 18);
        }
        cairo_line_to(cr, 100, 20);
        cairo_close_path(cr);
        setColor(cr, hex(0xffd23a, 0.9));
        cairo_fill(cr);
        for (double x : {60.0, 74.0, 88.0}) {  // roof lights
            lamp(cr, x - 96, -64, 5, 4, hex(0xfff2a0));
        }
        lamp(cr, 102, -4, 5, 7, hex(0xffe27a));
        lamp(cr, -104, -2, 3, 6, hex(0xff4a3a));
    };
    return s;
}

// Car 5: a dune buggy, a small tub inside a tube cage.
CarSpec buggy() {
    CarSpec s{200, 116, {-58, 37}, {61, 37}, 42, hex(0xf07a22), {}, {}, {}};
    // The inner posts lie inside the hoop's outline: only the hoop and the engine cage can meet the ground.
    s.frame = [](cairo_t* cr) {
        solidBar(cr, {{-70, -2}, {-44, -46}, {-6, -52}, {22, -14}}, 5);
        solidBar(cr, {{-86, -4}, {-90, -16}, {-72, -18}}, 4);
        cairo_arc(cr, 40, -12, 6, 0, 2 * kPi);
        cairo_fill(cr);
    };
    s.hull = [](cairo_t* cr) {
        cairo_move_to(cr, -92, 24);
        cairo_line_to(cr, -96, 0);
        cairo_line_to(cr, -40, -2);
        cairo_line_to(cr, -32, 6);
        cairo_line_to(cr, 14, 6);
        cairo_line_to(cr, 30, -6);
        cairo_line_to(cr, 84, 0);
        cairo_curve_to(cr, 92, 1, 96, 8, 94, 16);
        cairo_line_to(cr, 88, 26);
        cairo_curve_to(cr, 40, 32, -40, 32, -92, 24);
        cairo_close_path(cr);
    };
    s.behind = [](cairo_t* cr) {
        const Rgba tube = hex(0x3a3f4a);
        bar(cr, {{-50, 0}, {-44, -46}, {-6, -52}, {28, -6}}, 5, tube);
        bar(cr, {{-44, -46}, {-70, -2}}, 5, tube);
        bar(cr, {{-6, -52}, {-2, 4}}, 4, tube);
        bar(cr, {{-86, -4}, {-90, -16}, {-72, -18}}, 4, tube);  // engine cage at the back
    };
    s.details = [](cairo_t* cr) {
        for (int i = 0; i < 3; ++i) {  // engine and exhausts
            bar(cr, {{-80.0 + i * 8, -2}, {-84.0 + i * 8, -12}}, 4, kChrome);
        }
        cairo_move_to(cr, 34, -4);
        cairo_line_to(cr, 84, 2);
        setColor(cr, hex(0xffffff, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundedRect(cr, -30, 12, 40, 8, 3);
        setColor(cr, kTrim);
        cairo_fill(cr);
        lamp(cr, 88, 8, 4, 5, hex(0xffe27a));
        lamp(cr, 40, -12, 6, 6, hex(0xfff2a0));
    };
    return s;
}

// Car 6: a hot rod with a bare engine and chrome pipes.
CarSpec hotRod() {
    CarSpec s{220, 124, {-71, 40}, {59, 40}, 44, hex(0x8e3fd0), {}, {}, {}};
    s.frame = [](cairo_t* cr) {
        solidPolygon(cr, {{17, -8}, {26, -34}, {34, -34}, {28, -8}});  // windscreen and its frame
        roundedRect(cr, 46, -22, 34, 16, 4);
        roundedRect(cr, 52, -32, 22, 10, 3);
        cairo_fill(cr);
    };
    s.hull = [](cairo_t* cr) {
        cairo_move_to(cr, -106, 26);
        cairo_curve_to(cr, -110, 10, -104, -10, -84, -12);
        cairo_line_to(cr, -44, -12);
        cairo_line_to(cr, -38, 0);
        cairo_line_to(cr, 14, 0);
        cairo_line_to(cr, 20, -10);
        cairo_line_to(cr, 94, -4);
        cairo_curve_to(cr, 104, -2, 108, 6, 106, 14);
        cairo_line_to(cr, 102, 28);
        cairo_curve_to(cr, 50, 34, -50, 34, -106, 26);
        cairo_close_path(cr);
    };
    s.behind = [](cairo_t* cr) {
        bar(cr, {{18, -8}, {26, -34}}, 4, kChrome);  // windscreen frame
    };
    s.details = [](cairo_t* cr) {
        cairo_move_to(cr, 20, -10);
        cairo_line_to(cr, 28, -34);
        cairo_line_to(cr, 34, -34);
        cairo_line_to(cr, 28, -9);
        cairo_close_path(cr);
        glass(cr, 20, -34, 34, -9);
        // Engine block with a blower on top.
        roundedRect(cr, 46, -22, 34, 16, 4);
        setColor(cr, kChrome);
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundedRect(cr, 52, -32, 22, 10, 3);
        setColor(cr, kTrim);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i)
            bar(cr, {{50.0 + i * 10, 2}, {40.0 + i * 10, 14}, {-20.0 + i * 4, 16}}, 3, kChrome);
        // A scallop line along the side.
        cairo_move_to(cr, -96, 6);
        cairo_curve_to(cr, -40, 2, 0, 10, 90, 8);
        setColor(cr, hex(0xffffff, 0.85));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        lamp(cr, 100, 6, 5, 7, hex(0xffe27a));
        lamp(cr, -104, 8, 3, 6, hex(0xff4a3a));
    };
    return s;
}

CarSpec carSpec(int c) {
    switch (c) {
        case 1:
            return jeep();
        case 2:
            return pickup();
        case 3:
            return coupe();
        case 4:
            return monster();
        case 5:
            return buggy();
        default:
            return hotRod();
    }
}

void drawBody(cairo_t* cr, const CarSpec& s) {
    cairo_translate(cr, s.width / 2.0, s.height / 2.0);
    const double r = s.wheelDiameter / 2.0;
    s.behind(cr);
    // Soft shade under the body, then the painted hull with a light top and a dark sill.
    softShadow(
        cr, -s.width / 2.0, -s.height / 2.0, s.width, s.height, [&](cairo_t* m) { s.hull(m); }, 6,
        hex(0x000000, 0.35), 0, 3);
    s.hull(cr);
    sourceLinear(cr, 0, -s.height / 2.0, 0, s.height / 3.0,
                 {{0, shade(s.paint, 0.45)},
                  {0.45, s.paint},
                  {0.8, shade(s.paint, -0.25)},
                  {1, shade(s.paint, -0.45)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    wheelWell(cr, s.rear, r);
    wheelWell(cr, s.front, r);
    cairo_restore(cr);
    s.hull(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    s.details(cr);
}

// A car's shape drawn at 1 px per pixel into an A8 mask of the image's size: true where inside.
using Mask = std::vector<bool>;

Mask rasterize(const CarSpec& s, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, s.width, s.height);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, s.width / 2.0, s.height / 2.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Mask inside(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            inside[static_cast<size_t>(y) * s.width + x] = data[y * stride + x] > 127;
    cairo_surface_destroy(surface);
    return inside;
}

void fillHull(const CarSpec& s, cairo_t* cr) {
    s.hull(cr);
    cairo_fill(cr);
}

// The part of the hull taken out of the collision shape so that the car weighs what its hull alone
// weighed, and balances as it did: each column of pixels gives up as many as the bars and lamps add
// to it (a column without room enough leaves the rest to its nearest neighbours), from the top of
// the hull's inside down, as the weight added stands above the hull. The hollow keeps a wall of
// kWall px all round, and each part of it a slit up to the outside, so that the outline tracer
// does not take it for a hole and fill it.
Mask hollow(const CarSpec& s) {
    constexpr int kWall = 10, kSlit = 4;
    const int w = s.width, h = s.height;
    const Mask hull = rasterize(s, [&](cairo_t* cr) { fillHull(s, cr); });
    const Mask shape = rasterize(s, [&](cairo_t* cr) {
        fillHull(s, cr);
        s.frame(cr);
    });
    const auto at = [&](const Mask& m, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && m[static_cast<size_t>(y) * w + x];
    };
    const auto deepInside = [&](int x, int y) {
        for (int dy = -kWall; dy <= kWall; ++dy)
            for (int dx = -kWall; dx <= kWall; ++dx)
                if (dx * dx + dy * dy <= kWall * kWall && !at(hull, x + dx, y + dy)) return false;
        return true;
    };
    std::vector<int> added(w, 0);
    std::vector<std::vector<int>> room(w);  // each column's deep rows, top first
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            added[x] += at(shape, x, y) && !at(hull, x, y);
            if (deepInside(x, y)) room[x].push_back(y);
        }
    Mask out(static_cast<size_t>(w) * h, false);
    std::vector<size_t> taken(w, 0);
    const auto take = [&](int x, int n) {
        while (n > 0 && taken[x] < room[x].size())
            out[static_cast<size_t>(room[x][taken[x]++]) * w + x] = true, --n;
        return n;
    };
    for (int x = 0; x < w; ++x) added[x] = take(x, added[x]);
    for (int x = 0; x < w; ++x)
        for (int d = 1; added[x] > 0 && d < w; ++d)
            for (int nx : {x - d, x + d})
                if (nx >= 0 && nx < w) added[x] = take(nx, added[x]);
    // A slit for each part of the hollow, from the part's top where the way out is shortest.
    Mask seen(out.size(), false);
    for (size_t start = 0; start < out.size(); ++start) {
        if (!out[start] || seen[start]) continue;
        std::vector<size_t> part{start};
        seen[start] = true;
        for (size_t i = 0; i < part.size(); ++i) {
            const int px = static_cast<int>(part[i] % w), py = static_cast<int>(part[i] / w);
            for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}})
                if (at(out, nx, ny) && !seen[static_cast<size_t>(ny) * w + nx])
                    seen[static_cast<size_t>(ny) * w + nx] = true,
                                                       part.push_back(static_cast<size_t>(ny) * w + nx);
        }
        int bestX = -1, bestY = 0, bestLength = h;
        for (size_t i : part) {
            const int px = static_cast<int>(i % w), py = static_cast<int>(i / w);
            bool fits = true;
            for (int dx = -kSlit / 2; dx < kSlit / 2; ++dx) fits = fits && at(out, px + dx, py);
            if (!fits || at(out, px, py - 1)) continue;
            int length = 0;
            while (length < bestLength && at(shape, px, py - 1 - length)) ++length;
            if (length < bestLength) bestX = px, bestY = py, bestLength = length;
        }
        for (int y = bestY - bestLength; bestX >= 0 && y < bestY; ++y)
            for (int dx = -kSlit / 2; dx < kSlit / 2; ++dx)
                out[static_cast<size_t>(y) * w + bestX + dx] = true;
    }
    return out;
}

// The collision shape: the hull and what the picture shows beyond it, so that an overturned car
// lies on its cage or roof, hollowed to keep the weight of the hull alone.
void drawOutline(cairo_t* cr, const CarSpec& s) {
    cairo_save(cr);
    cairo_translate(cr, s.width / 2.0, s.height / 2.0);
    setColor(cr, hex(0x000000));
    fillHull(s, cr);
    s.frame(cr);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    const Mask out = hollow(s);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (out[static_cast<size_t>(y) * s.width + x]) cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
}

// A tyre filling its whole square, so that half its width is its radius.
void drawWheel(cairo_t* cr, int c, int d) {
    const double r = d / 2.0;
    cairo_translate(cr, r, r);
    cairo_arc(cr, 0, 0, r - 0.5, 0, 2 * kPi);
    setColor(cr, hex(0x1b1b1f));
    cairo_fill(cr);
    // Tread blocks round the rim.
    const int treads = c == 4 ? 14 : 20;
    for (int i = 0; i < treads; ++i) {
        const double a = i * 2 * kPi / treads;
        cairo_save(cr);
        cairo_rotate(cr, a);
        roundedRect(cr, -r * 0.09, -r + 0.5, r * 0.18, r * (c == 4 ? 0.22 : 0.14), 1.5);
        setColor(cr, hex(0x34343a));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const double rim = r * (c == 4 ? 0.52 : c == 3 ? 0.66 : 0.6);
    // Greys only: the paint's hue rotation turns the showroom picture's wheels with the body, the
    // race's wheels stay as drawn, and a grey looks the same either way.
    const Rgba rimColor = c == 1   ? hex(0xd8d8d8)
                          : c == 2 ? hex(0xb4b4b4)
                          : c == 3 ? hex(0xf4f4f4)
                          : c == 4 ? hex(0xc8c8c8)
                          : c == 5 ? hex(0x3e3e3e)
                                   : hex(0xcecece);
    cairo_arc(cr, 0, 0, rim, 0, 2 * kPi);
    sourceRadial(cr, -rim * 0.3, -rim * 0.3, 0, 0, 0, rim,
                 {{0, shade(rimColor, 0.5)}, {1, shade(rimColor, -0.3)}});
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const int spokes = c == 3 ? 10 : c == 6 ? 12 : 5;
    for (int i = 0; i < spokes; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * kPi / spokes);
        if (c == 3 || c == 6) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -rim * 0.9);
            setColor(cr, shade(rimColor, -0.45));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        } else {
            ellipse(cr, 0, -rim * 0.58, rim * 0.16, rim * 0.24);
            setColor(cr, shade(rimColor, -0.55));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, rim * 0.26, 0, 2 * kPi);
    setColor(cr, shade(rimColor, -0.2));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

const Rgba kFur = hex(0xf07f24), kFurDark = hex(0xb8561a), kCream = hex(0xfff3e0);

// The fox's torso in a racing vest, arms reaching forward to the wheel.
void drawTorso(cairo_t* cr) {
    cairo_translate(cr, 16, 16);
    roundedRect(cr, -13, -14, 20, 28, 8);
    sourceLinear(cr, -13, 0, 7, 0, {{0, hex(0x1f5fb0)}, {1, hex(0x3f8ae0)}});
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ellipse(cr, -2, -11, 6, 3);  // cream chest fur at the collar
    setColor(cr, kCream);
    cairo_fill(cr);
    cairo_move_to(cr, -4, -6);
    cairo_curve_to(cr, 4, -4, 8, -2, 13, -4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6.5);
    cairo_stroke_preserve(cr);
    setColor(cr, kFur);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_arc(cr, 13.5, -4, 3, 0, 2 * kPi);  // paw on the wheel
    setColor(cr, kFurDark);
    cairo_fill(cr);
    cairo_arc(cr, 12, -4, 6.5, 0, 2 * kPi);  // steering wheel rim
    setColor(cr, hex(0x2a2a2a));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// Frame 1 eyes open, frame 2 closed; the fox faces the front of the car (right).
void drawHead(cairo_t* cr, bool closed) {
    cairo_translate(cr, 18, 17);
    // Ears.
    for (double ex : {-8.0, 3.0}) {
        cairo_move_to(cr, ex - 5, -7);
        cairo_line_to(cr, ex + 0.5, -16.5);
        cairo_line_to(cr, ex + 5, -6);
        cairo_close_path(cr);
        setColor(cr, kFurDark);
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    // Head with a pointed snout to the right.
    cairo_move_to(cr, -14, 2);
    cairo_curve_to(cr, -15, -8, -6, -11, 2, -10);
    cairo_curve_to(cr, 8, -9, 11, -4, 14, -1);
    cairo_line_to(cr, 19.5, 2);
    cairo_curve_to(cr, 18, 6, 12, 8, 6, 9);
    cairo_curve_to(cr, -2, 12, -12, 10, -14, 2);
    cairo_close_path(cr);
    sourceLinear(cr, 0, -11, 0, 11, {{0, shade(kFur, 0.15)}, {1, kFurDark}});
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Cream cheek and muzzle.
    cairo_move_to(cr, -4, 4);
    cairo_curve_to(cr, 2, 2, 10, 2, 18, 3);
    cairo_curve_to(cr, 14, 7, 6, 10, -2, 10);
    cairo_close_path(cr);
    setColor(cr, kCream);
    cairo_fill(cr);
    cairo_arc(cr, 18.5, 1.5, 1.8, 0, 2 * kPi);  // nose
    setColor(cr, kInk);
    cairo_fill(cr);
    // Goggles strap and eye.
    cairo_move_to(cr, -14, -3);
    cairo_line_to(cr, 2, -4);
    setColor(cr, hex(0x3a2a20));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    if (closed) {
        cairo_move_to(cr, 3, -2);
        cairo_curve_to(cr, 5, 0, 8, 0, 10, -2);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        ellipse(cr, 6.5, -2.5, 3.2, 3.6);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        cairo_arc(cr, 7.5, -2.3, 1.8, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, 8.1, -3, 0.6, 0, 2 * kPi);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    }
}

constexpr int kTorsoSize = 32, kHeadW = 39, kHeadH = 31;

// One part of the rig: its picture drawn from its top-left corner, centred on (cx, cy) in a layer of
// its own, as the race lays one image over another (a body's see-through window clears only itself).
void placePart(cairo_t* cr, double cx, double cy, double w, double h,
               const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    cairo_translate(cr, cx - w / 2, cy - h / 2);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_push_group(cr);
    draw(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void drawAssembledCar(cairo_t* cr, int car, bool driver) {
    const CarSpec s = carSpec(car);
    if (driver) {
        placePart(cr, -19, -33, kHeadW, kHeadH, [](cairo_t* k) { drawHead(k, false); });
        placePart(cr, -4, 0, kTorsoSize, kTorsoSize, drawTorso);
    }
    placePart(cr, 0, 0, s.width, s.height, [&](cairo_t* k) { drawBody(k, s); });
    for (Point2 w : {s.rear, s.front})
        placePart(cr, w.x, w.y, s.wheelDiameter, s.wheelDiameter,
                  [&](cairo_t* k) { drawWheel(k, car, s.wheelDiameter); });
}

CarBox assembledCarBox(int car, bool driver) {
    constexpr int kSide = 400;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, kSide / 2.0, kSide / 2.0);
    drawAssembledCar(cr, car, driver);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + static_cast<size_t>(y) * stride + x * 4, 4);
            if ((px >> 24) <= 16) continue;  // the faintest edge of the soft shade
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    cairo_surface_destroy(surface);
    const double o = kSide / 2.0;
    return {x0 - o, y0 - o, x1 + 1 - o, y1 + 1 - o};
}

void addCars(Jobs& jobs) {
    for (int c = 1; c <= 6; ++c) {
        const std::string n = std::to_string(c);
        const CarSpec s = carSpec(c);
        jobs.push_back(pngJob("coches/car" + n + ".png", s.width, s.height,
                              [c](cairo_t* cr, Rng&) { drawBody(cr, carSpec(c)); }));
        jobs.push_back(pngJob("coches/car" + n + "_s.png", s.width, s.height,
                              [c](cairo_t* cr, Rng&) { drawOutline(cr, carSpec(c)); }));
        jobs.push_back(pngJob("coches/rueda" + n + ".png", s.wheelDiameter, s.wheelDiameter,
                              [c, d = s.wheelDiameter](cairo_t* cr, Rng&) { drawWheel(cr, c, d); }));
    }
    jobs.push_back(
        pngJob("coches/cuerpo.png", kTorsoSize, kTorsoSize, [](cairo_t* cr, Rng&) { drawTorso(cr); }));
    jobs.push_back(pngJob("coches/cabeza.png", 2 * kHeadW, kHeadH, [](cairo_t* cr, Rng&) {
        forEachFrame(cr, 2, kHeadW, kHeadH, [&](int f) { drawHead(cr, f == 1); });
    }));
}

}  // namespace assetgen
