// The art the game hands the engine for its dialogs: the boards of the alert and the leaderboards
// (the pause menu's blue board at other sizes), the ad card's poster, the dialog buttons and the
// countdown badge.
#include <cmath>

#include "tools/assetgen/screens/buttons.h"
#include "tools/assetgen/screens/figures.h"
#include "tools/assetgen/screens/landscape.h"
#include "tools/assetgen/screens/screen_jobs.h"
#include "tools/assetgen/world/cars.h"

namespace assetgen::screens {

namespace {

// Where the engine writes the card's texts and countdown: a board at the centre.
constexpr double kPlaqueW = 800, kPlaqueH = 330;
const Rgba kInk = hex(0x1a1410);

// A blue board with a light inner line and a gold pin in each corner, opaque inside its rim.
void drawBoard(cairo_t* cr, double x, double y, double w, double h) {
    const Shape board = [&](cairo_t* k) { roundedRect(k, x, y, w, h, 34); };
    softShadow(cr, board, 0, 8, 16, 0.55);
    cairo_new_path(cr);
    board(cr);
    fillVertical(cr, y, y + h, hex(0x4a6a9a), hex(0x223458), true);
    strokeColor(cr, kInk, 5);
    cairo_new_path(cr);
    roundedRect(cr, x + 12, y + 12, w - 24, h - 24, 26);
    strokeColor(cr, hex(0xffffff), 3, 0.5);
    for (double px : {x + 24, x + w - 24})
        for (double py : {y + 24, y + h - 24}) {
            cairo_new_path(cr);
            cairo_arc(cr, px, py, 6, 0, 2 * M_PI);
            setColor(cr, hex(0xf2c12e));
            cairo_fill_preserve(cr);
            strokeColor(cr, kInk, 2);
        }
}

// A board filling its picture but for a margin for the shadow.
Job boardJob(const std::string& path, int w, int h) {
    return pngJob(path, w, h,
                  [](Canvas& c, Rng&) { drawBoard(c.cr(), 16, 12, c.width() - 32, c.height() - 36); });
}

void paintAdCard(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height(), cx = W / 2, cy = H / 2 + 10;
    paintLandscape(cr, c.width(), c.height(), 2, rng, {0.55, 0.8, false});
    // sun rays from behind the plaque, fading out toward the edges
    cairo_save(cr);
    constexpr int kRays = 28;
    for (int i = 0; i < kRays; i += 2) {
        const double a0 = 2 * M_PI * i / kRays, a1 = 2 * M_PI * (i + 1) / kRays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 1400 * std::cos(a0), cy + 1400 * std::sin(a0));
        cairo_line_to(cr, cx + 1400 * std::cos(a1), cy + 1400 * std::sin(a1));
        cairo_close_path(cr);
    }
    sourceRadial(cr, cx, cy, 60, cx, cy, W * 0.62, {{0, {1, 0.96, 0.7, 0.55}}, {1, {1, 0.96, 0.7, 0}}});
    cairo_fill(cr);
    cairo_restore(cr);
    // Two of the race's own cars, standing on the card's ground; the second comes the other way.
    const auto car = [cr](int n, double x, double groundY, double scale) {
        const CarBox box = assembledCarBox(n, true);
        cairo_save(cr);
        cairo_translate(cr, x, groundY);
        cairo_scale(cr, scale, std::abs(scale));
        cairo_translate(cr, -(box.left + box.right) / 2, -box.bottom);
        drawAssembledCar(cr, n, true);
        cairo_restore(cr);
    };
    car(6, W * 0.14, H * 0.93, 1.0);
    car(3, W * 0.87, H * 0.95, -0.95);
    // a darker rim so the card reads as one whole, framed picture
    sourceRadial(cr, cx, cy, H * 0.5, cx, cy, W * 0.68, {{0, {0, 0, 0, 0}}, {1, {0.05, 0.02, 0, 0.55}}});
    cairo_paint(cr);

    drawBoard(cr, cx - kPlaqueW / 2, cy - kPlaqueH / 2, kPlaqueW, kPlaqueH);
}

}  // namespace

void addDialogArt(Jobs& jobs) {
    jobs.push_back(boardJob("images/alerta.png", 720, 340));
    jobs.push_back(boardJob("images/tablero.png", 760, 500));
    jobs.push_back(jpgJob("images/anuncio.jpg", 1136, 640, paintAdCard));
    for (bool p : {false, true})
        jobs.push_back(
            pngJob(std::string("images/botondialogo") + (p ? "p" : "") + ".png", 240, 84,
                   [p](Canvas& c, Rng&) { drawButtonBody(c, ButtonShape::Pill, hex(0xf8c81a), p); }));
    jobs.push_back(pngJob("images/cuenta.png", 110, 110, [](Canvas& c, Rng&) {
        drawButtonBody(c, ButtonShape::Round, hex(0xd83a2a), false);
    }));
}

}  // namespace assetgen::screens
