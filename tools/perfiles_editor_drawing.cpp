// The editor's redraw, `dibujaTerreno`, step by step: ground, texture, obstacle previews, handles,
// pickup preview and the scroll view.
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/display/image.h"
#include "engine/display/polygon.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "levels/obstacle_scan.h"
#include "levels/round_half_down.h"
#include "levels/spline.h"
#include "race/level_builder.h"
#include "race/obstacles/obstacle_parts.h"
#include "startup/game_pi.h"
#include "startup/game_state.h"
#include "tools/perfiles_editor.h"

namespace tools {

using engine::console::print;
using levels::formatConsoleNumber;
using race::obstacles::trace;

namespace {

using startup::kPi;  // the bridge's plank angle as the race reckons it
constexpr double kBlockPx = 3072;
constexpr double kPickupPreviewY = 400;

// Points are numbered from 1 here, as the labels and handles show them, so px(p, 1) is the first
// point and px(p, n) the last of n.
double px(const levels::perfil& p, int i) {
    return startup::at1(p.x, i);
}
double py(const levels::perfil& p, int i) {
    return startup::at1(p.y, i);
}

// Images of one preview, each centred where it is put unless an anchor is set afterwards.
struct Preview {
    engine::Assets& assets;
    engine::Group& group;
    std::shared_ptr<engine::Image> image(const std::string& file, double x, double y) {
        auto img = engine::Image::load(assets, file);
        img->x = x, img->y = y;
        group.insert(img);
        return img;
    }
};

// Draws a new variant at each call: with the stem "roca", a draw of 3 gives "images/roca3.png". A
// preview may therefore change its look at every redraw, and two images that must match have to
// share one returned name.
std::string randomImage(const char* stem, int variants) {
    return std::string("images/") + stem + std::to_string(engine::random::random(variants)) + ".png";
}

// The bridge spans from 4 px right of the anchor before to 4 px left of the anchor after. One
// unrotated plank sits outside each end, centred 9 px beyond it, and the planks between are spread
// evenly along the straight line that joins the ends, all turned to its slope.
void previewBridge(Preview& v, const levels::perfil& p, const levels::Obstacle& o) {
    const double ax = px(p, o.anchorBefore) + 4, ay = py(p, o.anchorBefore);
    const double bx = px(p, o.anchorAfter) - 4, by = py(p, o.anchorAfter);
    print("Puente x1 = " + formatConsoleNumber(ax) + "\tx2 = " + formatConsoleNumber(bx) +
          "\ty1 = " + formatConsoleNumber(ay) + "\ty2 = " + formatConsoleNumber(by));
    for (auto [x, y, name] : {std::tuple{ax, ay, "puenteA"}, std::tuple{bx, by, "puenteB"}}) {
        auto dot = std::make_shared<engine::Circle>(3);
        dot->x = x, dot->y = y;
        dot->name = name;
        v.group.insert(dot);
    }
    v.image("images/puente1.png", ax - 9, ay - 3);
    v.image("images/puente1.png", bx + 9, by - 3);
    // The plank count follows the sloped length, not the horizontal gap. Ends 300 px apart on the
    // level give (300 - 13.5) / 27 = 10.61, so 11 planks, whose centres lie 300 / 11 = 27.3 px
    // apart, the first 13.6 px from the left end. With a count of 0 or less the loop is skipped,
    // so the division by c is never reached with zero.
    const long long c = levels::roundHalfDown((std::hypot(bx - ax, by - ay) - 13.5) / 27);
    const double angle = std::atan2(by - ay, bx - ax) * 180 / kPi;
    for (long long k = 1; k <= c; ++k) {
        const double t = (static_cast<double>(k) - 0.5) / static_cast<double>(c);
        v.image("images/puente1.png", ax + t * (bx - ax), ay + t * (by - ay) - 3)->rotation = angle;
    }
}

// The preview of one obstacle the scan found at step j; false when it cannot be drawn.
bool preview(Preview& v, const levels::perfil& p, const levels::Obstacle& o, int mundo) {
    using K = levels::ObstacleKind;
    // The point before is read for every kind, even those that use just x and y, so a step must be
    // at least 2.
    const int j = o.step;
    const double x = px(p, j), y = py(p, j);
    const double xb = px(p, j - 1), yb = py(p, j - 1);  // the point before
    const double mid = (xb + x) / 2;
    const std::string at = formatConsoleNumber(x);
    switch (o.kind) {
        case K::Bridge:
            previewBridge(v, p, o);
            break;
        case K::Seesaw:
            v.image("images/balancin_base.png", x, y - 70);
            v.image(randomImage("balancin", 5), x, y - 140);
            break;
        case K::Slider: {
            auto shadow = v.image("images/shadow.png", x, y);
            shadow->xScale = shadow->yScale = 1.5;
            for (double up : {88, 48, 44}) v.image("images/engranaje.png", x, y - up);
            v.image("images/deslizh_eje.png", x, y - 84);
            // Picked once and used for both halves; a call for each could give the two sides
            // different variants.
            const std::string platform = randomImage("deslizh", 5);
            v.image(platform, x - 90, y - 130);
            v.image(platform, x + 90, y - 130);
            break;
        }
        case K::SpringLift:
            trace({"expulsa ", at});
            v.image("images/muelle.png", x, y - 64);
            v.image(randomImage("balancin", 5), x, y - 128)->xScale = 0.75;
            break;
        case K::Spikes:
            trace({"pinchos", at});
            v.image("images/pinchos" + std::to_string(mundo) + ".png", x - 32, y - 14);
            break;
        case K::Saw:
            trace({"sierra", at});
            v.image("images/sierra.png", x, y)->setMask(v.assets.mask("images/sierra_m.png"));
            break;
        case K::Bollard: {
            trace({"bolardo", at});
            auto post = v.image("images/bolardo" + std::to_string(mundo) + ".png", x - 82, y);
            post->setMask(v.assets.mask("images/bolardomask.png"));
            post->maskY = 20;
            v.image("images/bolardocont.png", x - 82, y - 6)->alpha = 0.7;
            break;
        }
        // The leaves point towards each other: the left one is anchored by its left edge at point
        // j - 2, the right one by its right edge at point j + 1. For j = 5 they hang on points 3
        // and 6.
        case K::Drawbridge: {
            // The left leaf hangs on point j - 2, which a pair at points 1 and 2 does not have.
            if (j < 3) return false;
            trace({"LEVADIZO", at});
            auto left = v.image("images/balancin1.png", px(p, j - 2), py(p, j - 2));
            left->anchorX = 0;
            auto right = v.image("images/balancin1.png", px(p, j + 1), py(p, j + 1));
            right->anchorX = 1;
            left->xScale = right->xScale = 0.8;
            break;
        }
        case K::BonePit:
            trace({"PISCINA", at});
            // Eleven steps of 15 px, from the point before to 150 px past it, with a skull and a
            // femur at each, turned at random. The spread is fixed and takes no account of where
            // point j lies.
            for (int d = 0; d <= 150; d += 15) {
                v.image("images/calavera.png", xb + d, yb - 64)->rotation = engine::random::random(360);
                v.image("images/femur.png", xb + d, yb - 64)->rotation = engine::random::random(360);
            }
            break;
        case K::Rocks:
            trace({"ROCAS", at});
            // Thirty rocks only 1 px apart, from xb + 1 to xb + 30, so they overlap into a heap;
            // the variant is drawn anew for each.
            for (int k = 1; k <= 30; ++k) v.image(randomImage("roca", 5), xb + k, yb - 64);
            break;
        case K::Log:
            trace({"TRONCO", at});
            v.image(randomImage("tronco", 4), mid, yb - 9);
            break;
        case K::Eruption: {
            trace({"ERUPCION", at});
            auto hole = v.image("images/hole.png", mid, yb - 6);
            hole->xScale = hole->yScale = 1.4;
            break;
        }
        case K::Castle: {
            trace({"CASTILLO", at});
            // World 3 turns the hue by 180 degrees and world 4 by 30; in other worlds 0 means that
            // no effect is set. The blocks are gathered in a vector so that the whole castle gets
            // the same tint.
            const double hue = mundo == 3 ? 180 : mundo == 4 ? 30 : 0;
            std::vector<std::shared_ptr<engine::Image>> blocks{v.image("images/castillo1.png", x, y - 162),
                                                               v.image("images/castillo2.png", x, y - 124)};
            // Subtracting 4.5 centres the row of eight on x: k = 1 lands at x - 105, k = 8 at x +
            // 105, with 30 px between neighbours.
            for (int k = 1; k <= 8; ++k)
                blocks.push_back(v.image("images/castillo3.png", x + 30 * (k - 4.5), y - 57));
            if (hue != 0)
                for (auto& b : blocks) b->setFillEffect(engine::FillEffect::hue(hue));
            break;
        }
        case K::Torpedo:
            trace({"Torpedo", at});
            v.image("images/hole.png", mid, yb);
            v.image("images/ball1.png", mid, yb - 6);
            break;
    }
    return true;
}

}  // namespace

// The drawing is built anew from the working profile, so nothing kept from the old one, such as a
// handle's circle, belongs to the new one. LongCarrera has to be set before drawPickups, which
// derives its counts from it. With fewer than two points it is 0, which yields no pickups, and the
// scroll view is still rebuilt around an empty drawing.
void PerfilesEditor::dibujaTerreno() {
    if (m_drawing) m_drawing->removeSelf();
    m_drawing = std::make_shared<engine::Group>();
    m_drawing->name = "drawing";
    m_drawing->x = kEditorMarginPx;
    const int n = static_cast<int>(m_perfil.x.size());
    print("nPtos = " + formatConsoleNumber(n));
    LongCarrera = n >= 2 ? px(m_perfil, n - 1) : 0;
    print("long carrera = " + formatConsoleNumber(LongCarrera));
    if (n >= 2) {
        // The point labels go over the texture, which would all but hide them.
        auto labels = std::make_shared<engine::Group>();
        labels->name = "pointLabels";
        // Insertion order is stacking order: ground, texture, labels, previews, then handles, so
        // that a handle stays visible and within reach above the obstacle drawn at its point.
        drawGround(*m_drawing, *labels);
        drawTexture(*m_drawing);
        m_drawing->insert(labels);
        drawObstaclePreviews(*m_drawing);
        drawHandles(*m_drawing);
    }
    drawPickups(*m_drawing);
    rebuildScrollView();
}

void PerfilesEditor::drawGround(engine::Group& drawing, engine::Group& labels) {
    const auto& p = m_perfil;
    const int n = static_cast<int>(p.x.size());
    const double bottom = 1.5 * m_game.g.ALTO;
    auto& assets = m_game.platform.assets();
    for (int i = 1; i <= n - 1; ++i) {
        auto ground = std::make_shared<engine::Polygon>(std::vector<double>{
            px(p, i), py(p, i), px(p, i + 1), py(p, i + 1), px(p, i + 1), bottom, px(p, i), bottom});
        // A polygon is placed by its bounding box, not by its vertices. Anchoring the lower left
        // corner at (x of point i, bottom) puts the vertices back at their profile coordinates, as
        // long as x does not decrease from i to i + 1 and both points lie above the bottom.
        ground->anchorX = 0, ground->anchorY = 1;
        ground->x = px(p, i), ground->y = bottom;
        ground->strokeWidth = 2;
        ground->setStrokeColor(0, 0, 0, 0.5);
        drawing.insert(ground);
        auto index = std::make_shared<engine::Text>(assets, std::to_string(i), engine::kSystemFont, 16);
        index->x = px(p, i), index->y = py(p, i) - 26;
        labels.insert(index);
        auto xLabel =
            std::make_shared<engine::Text>(assets, formatConsoleNumber(px(p, i)), engine::kSystemFont, 10);
        xLabel->x = px(p, i), xLabel->y = py(p, i) - 14;
        labels.insert(xLabel);
    }
}

void PerfilesEditor::drawTexture(engine::Group& drawing) {
    const auto& p = m_perfil;
    deltaX = 32;
    // Measured from point 1 to point n - 1, so it equals LongCarrera only while the first x is 0.
    distancia = px(p, static_cast<int>(p.x.size()) - 1) - px(p, 1);
    print("long carrera = " + formatConsoleNumber(distancia));
    auto& assets = m_game.platform.assets();
    const std::string sheetFile = "mundo" + std::to_string(m_game.g.mundo) + "/textura.png";
    for (const race::TextureStrip& s : race::textureStrips(p, distancia)) {
        auto strip = race::newTextureStrip(engine::ImageSheet::load(assets, sheetFile, 32, 1024, 32), s);
        strip->alpha = 0.9;
        drawing.insert(strip);
    }
}

void PerfilesEditor::drawObstaclePreviews(engine::Group& drawing) {
    const int mundo = m_game.g.mundo;
    auto& assets = m_game.platform.assets();
    // Each obstacle gets a group of its own, named after its code, which joins the drawing only
    // when the preview was drawn. Positions come from the profile the scan passes to the callback,
    // not from m_perfil directly.
    levels::scanObstacles(m_perfil, [&](const levels::Obstacle& o, const levels::perfil& p) {
        auto group = std::make_shared<engine::Group>();
        group->name = "preview" + std::to_string(o.code);
        Preview v{assets, *group};
        if (preview(v, p, o, mundo)) drawing.insert(group);
    });
}

void PerfilesEditor::drawHandles(engine::Group& drawing) {
    const int n = static_cast<int>(m_perfil.x.size());
    for (int i = 1; i <= n - 1; ++i) {
        auto circle = std::make_shared<engine::Circle>(12);
        circle->name = "handle" + std::to_string(i);
        circle->setFillColor(1, 0, 0, 0.5);
        circle->x = px(m_perfil, i), circle->y = py(m_perfil, i);
        auto handle = std::make_shared<Handle>();
        handle->index = i;
        handle->startX = circle->x, handle->startY = circle->y;
        // Held weakly because the circle owns its listener and the listener owns the handle; a
        // strong pointer back would close a ring and keep the circles of every past redraw alive.
        handle->circle = circle;
        circle->addTouchListener([this, handle](engine::TouchEvent& e) { return onHandleTouch(handle, e); });
        drawing.insert(circle);
    }
}

void PerfilesEditor::drawPickups(engine::Group& drawing) {
    auto& platform = m_game.platform;
    auto coins = engine::ImageSheet::load(platform.assets(), "images/moneda.png", 64, 64, 20);
    // The int counter is compared with a fractional bound, so a part block yields nothing. A
    // LongCarrera of 10000 gives 2.26, hence two rows of five coins, at x 3168 to 3552 and 6240 to
    // 6624.
    for (int b = 1; b <= LongCarrera / kBlockPx - 1; ++b) {
        for (int k = 1; k <= 5; ++k) {
            engine::SpriteSequence seq{.name = "moneda",
                                       .frames = {},
                                       .start = 1,
                                       .count = 20,
                                       .timeMs = 1500.0 + 10 * k,
                                       .loopCount = 0};
            auto coin = std::make_shared<engine::Sprite>(&platform.sprites(), coins, std::vector{seq});
            coin->name = "previewMoneda";
            coin->x = kBlockPx * b + 96 * k, coin->y = kPickupPreviewY;
            coin->alpha = 0.3;
            coin->play();
            drawing.insert(coin);
        }
    }
    // For a LongCarrera of 30000 this is 9.1 blocks: three cells, at x 8448, 17664 and 26880, and
    // past level 6 one shield, at 16632.
    const double blocks = (LongCarrera - 2048) / kBlockPx;
    for (int b = 1; b <= blocks / 3; ++b) {
        auto cell = engine::Image::load(platform.assets(), "images/pila.png");
        cell->name = "previewPila";
        cell->x = 3 * kBlockPx * b - 768, cell->y = kPickupPreviewY;
        cell->alpha = 0.3;
        drawing.insert(cell);
    }
    if (m_game.g.nivel <= 6) return;
    for (int b = 1; b <= blocks / 6; ++b) {
        auto shield = engine::Image::load(platform.assets(), "images/escudo.png");
        shield->name = "previewEscudo";
        shield->x = 6 * kBlockPx * b - 1800, shield->y = kPickupPreviewY;
        drawing.insert(shield);
    }
}

// The order matters. The old view's position is read before that view is removed, and the drawing
// is inserted before the content is measured. The added width is the right-hand margin; the left
// one comes from the drawing's own x. The new view lands above the buttons, so they are brought to
// the front last, and must exist before the first redraw.
void PerfilesEditor::rebuildScrollView() {
    if (m_scroll) {
        // Where the last drag left the view, its throw included: an edit must not jump back to
        // where the finger let go of a flick.
        m_scrollX = m_scroll->getContentPosition().x;
        m_scroll->removeSelf();
    }
    engine::ScrollViewOptions o;
    o.left = 10;
    o.hideBackground = true;
    m_scroll = m_game.widgets.newScrollView(o);
    m_scroll->name = "editorScroll";
    m_scroll->insert(m_drawing);
    // Fixed once here: what the drawing holds does not change until the next redraw.
    m_scroll->setScrollHeight(m_scroll->scrollHeight());
    m_scroll->setScrollWidth(m_scroll->scrollWidth() + kEditorMarginPx);
    view().insert(m_scroll);
    m_scroll->scrollToPosition({.x = m_scrollX});
    m_buttons->toFront();
}

}  // namespace tools
