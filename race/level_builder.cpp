/*
 * Turns a level's height profile into the race course and runs what happens when the car touches a
 * pickup. buildLevel measures the profile, then fills the level group with walls, ground bodies,
 * texture strips, obstacles and pickups. A table of smoothed ground heights decides how high
 * coins, fuel cells and shields hang. A touch reaches onPickup through the listener on the
 * pickup's body, and a short timer then runs the effect for its id. The callbacks hold the
 * GameScene by reference, so it has to outlast them.
 */
#include "race/level_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "levels/round_half_down.h"
#include "levels/spline.h"
#include "race/obstacles/bollard.h"
#include "race/obstacles/bone_pit.h"
#include "race/obstacles/bridge.h"
#include "race/obstacles/castle.h"
#include "race/obstacles/drawbridge.h"
#include "race/obstacles/eruption.h"
#include "race/obstacles/log.h"
#include "race/obstacles/rocks.h"
#include "race/obstacles/saw.h"
#include "race/obstacles/seesaw.h"
#include "race/obstacles/slider.h"
#include "race/obstacles/spikes.h"
#include "race/obstacles/spring_lift.h"
#include "race/obstacles/torpedo.h"
#include "race/outcome.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::console::print;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Material;
using engine::physics::Shape;
using levels::formatConsoleNumber;

namespace {

// The builder of each kind, one line a builder: table[kind(ObstacleKind::Bridge)] = newBridge;
// a kind without one is left out of the course.
constexpr std::size_t kind(levels::ObstacleKind k) {
    return static_cast<std::size_t>(k);
}
// Kinds not assigned here stay null from the value initialisation, and buildLevel tests for that
// before it calls a builder.
constexpr std::array<ObstacleBuilder, levels::kObstacleKindCount> kBuilders = [] {
    std::array<ObstacleBuilder, levels::kObstacleKindCount> table{};
    table[kind(levels::ObstacleKind::Bridge)] = newBridge;
    table[kind(levels::ObstacleKind::Seesaw)] = newSeesaw;
    table[kind(levels::ObstacleKind::Slider)] = newSlider;
    table[kind(levels::ObstacleKind::SpringLift)] = newSpringLift;
    table[kind(levels::ObstacleKind::Spikes)] = newSpikes;
    table[kind(levels::ObstacleKind::Bollard)] = newBollard;
    table[kind(levels::ObstacleKind::Saw)] = newSaw;
    table[kind(levels::ObstacleKind::Drawbridge)] = newDrawbridge;
    table[kind(levels::ObstacleKind::BonePit)] = newBonePit;
    table[kind(levels::ObstacleKind::Rocks)] = newRocks;
    table[kind(levels::ObstacleKind::Torpedo)] = newTorpedo;
    table[kind(levels::ObstacleKind::Log)] = newLog;
    table[kind(levels::ObstacleKind::Eruption)] = newEruption;
    table[kind(levels::ObstacleKind::Castle)] = newCastle;
    return table;
}();

// Point i (1-based) of a profile.
double px(const levels::perfil& p, int i) {
    return p.x[static_cast<size_t>(i - 1)];
}
double py(const levels::perfil& p, int i) {
    return p.y[static_cast<size_t>(i - 1)];
}

// Walks a polyline forward: the height at x on the line through points s - 1 and s, where s
// moves on while x[s] lies below x and s is below last.
struct PolylineCursor {
    // Held by reference, so the profile must outlive the cursor.
    const levels::perfil& p;
    int last;
    int s = 2;
    // Ask in rising order of x: s never moves back, so a smaller x would be read off the wrong
    // segment. Past point last, the line through the last segment reached is extended. Between (0,
    // 100) and (32, 116), x = 8 gives 100 + 8 × 16 / 32 = 104.
    double heightAt(double x) {
        while (px(p, s) < x && s < last) ++s;
        const double x0 = px(p, s - 1), y0 = py(p, s - 1), x1 = px(p, s), y1 = py(p, s);
        // Only an edited profile can hold two points at one x; the later one's height stands.
        if (x1 == x0) return y1;
        return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
    }
};

const Material kSensor{.density = 1, .friction = 0, .bounce = 0, .isSensor = true};

// Scale 1 -> `peak` in `upMs` (exponential in), back in `downMs` (exponential out), for ever.
void pulse(engine::Transitions& tr, const std::shared_ptr<engine::DisplayObject>& obj, double peak,
           double upMs, double downMs) {
    // The callbacks hold the object weakly, so the endless chain of transitions stops once the
    // object is gone instead of keeping it alive through its own callback.
    std::weak_ptr<engine::DisplayObject> weak = obj;
    tr.to(obj, {{Prop::XScale, peak}, {Prop::YScale, peak}},
          {.timeMs = upMs,
           .easing = engine::Easing::InExpo,
           .onComplete = [&tr, weak, peak, upMs, downMs](engine::DisplayObject&) {
               auto o = weak.lock();
               if (!o) return;
               tr.to(o, {{Prop::XScale, 1}, {Prop::YScale, 1}},
                     {.timeMs = downMs,
                      .easing = engine::Easing::OutExpo,
                      .onComplete = [&tr, weak, peak, upMs, downMs](engine::DisplayObject&) {
                          if (auto again = weak.lock()) pulse(tr, again, peak, upMs, downMs);
                      }});
           }});
}

std::shared_ptr<Pickup> addPickup(GameScene& r, engine::Group& group,
                                  std::shared_ptr<engine::DisplayObject> obj, const std::string& id,
                                  const Shape& shape) {
    auto pickup = std::make_shared<Pickup>();
    pickup->object = obj;
    pickup->id = id;
    group.insert(obj);
    if (auto* body = r.physics.addBody(*obj, BodyOptions{.type = BodyType::Static, .id = id}, {shape})) {
        // The listener keeps a bare pointer, which stays good because r.level.pickups shares
        // ownership of the Pickup; a record must not be dropped from that list while its body can
        // still collide.
        Pickup* self = pickup.get();
        body->setCollisionListener([&r, self](engine::physics::CollisionEvent& e) { onPickup(r, *self, e); });
    }
    r.level.pickups.push_back(pickup);
    return pickup;
}

// Lays one static body under each segment, n - 1 bodies for n points. Neighbours share a vertical
// side, so the ground has no gaps, and each body reaches down to 1.5 times the screen height. The
// carrier objects are invisible; what the player sees comes from buildTexture.
void buildGround(GameScene& r, engine::Group& level) {
    const auto& p = r.level.raceProfile;
    const int n = static_cast<int>(p.x.size());
    const double bottom = 1.5 * r.game.g.ALTO;
    for (int i = 1; i <= n - 1; ++i) {
        auto ground = std::make_shared<engine::DisplayObject>();
        ground->isVisible = false;
        level.insert(ground);
        r.physics.addBody(
            *ground, BodyOptions{.type = BodyType::Static, .id = "terreno"},
            {Shape::polygon({{px(p, i), py(p, i)},
                             {px(p, i + 1), py(p, i + 1)},
                             {px(p, i + 1), bottom},
                             {px(p, i), bottom}},
                            {.density = 1, .friction = r.rig.tuning.terrainFriction, .bounce = 0})});
    }
}

void buildTexture(GameScene& r, engine::Group& level) {
    // Holds only until buildHeightTable, later in buildLevel, sets the width to 6.
    r.level.stripWidth = 32;
    auto sheet = engine::ImageSheet::load(
        r.game.platform.assets(), "mundo" + std::to_string(r.game.g.mundo) + "/textura.png", 32, 1024, 32);
    for (const TextureStrip& s : textureStrips(r.level.raceProfile, r.level.courseSpan)) {
        auto strip = newTextureStrip(sheet, s);
        strip->xScale = 1.03;  // neighbours overlap
        level.insert(strip);
    }
}

// Samples the smoothed profile every 6 px. groundHeight takes entry k as the height at x = 6k,
// which is exact when the first profile x is a multiple of 6 and not above 0.
void buildHeightTable(GameScene& r) {
    r.level.stripWidth = 6;
    const auto& p = r.level.raceProfile;
    auto sink = [](const std::string& line) { print(line); };
    const levels::perfil smoothed = levels::ToCoords(levels::smooth(levels::Topoints(p.x, p.y), 32, sink));
    const int count = static_cast<int>(smoothed.x.size());
    PolylineCursor cursor{smoothed, count - 1};
    for (int i = 1; i <= r.level.courseSpan / 6; ++i) {
        const double xs = px(p, 1) + 6 * i;
        const double h = cursor.heightAt(xs);
        // Samples at or left of x = 0 are dropped so that entry 1 belongs to x = 6. With a profile
        // starting at -600, i = 100 gives 0 and is skipped, and i = 101 gives 6 and is stored
        // first.
        if (xs > 0) r.level.heightTable.push_back(h);
    }
    print("Sombras ptos = " + formatConsoleNumber(static_cast<double>(r.level.heightTable.size())));
}

// Places a row of coins every 3072 px, stopping about one spacing short of the race length. A
// length of 30720 gives g = 1 to 9.
void buildCoins(GameScene& r, engine::Group& level) {
    auto coins = std::make_shared<engine::Group>();
    level.insert(coins);
    auto sheet = engine::ImageSheet::load(r.game.platform.assets(), "images/moneda.png", 64, 64, 20);
    int c = 0;
    for (int g = 1; g <= r.level.raceLength / 3072 - 1; ++g) {
        c += 1;
        // The row size runs 1, 2, 3, 4, 5, 0 and starts again, so every sixth row is empty.
        if (c > 5) c = 0;
        for (int j = 1; j <= c; ++j) {
            engine::SpriteSequence seq{.name = "moneda",
                                       .frames = {},
                                       .start = 1,
                                       .count = 20,
                                       .timeMs = 1500.0 + 10 * j,
                                       .loopCount = 0};
            auto coin = std::make_shared<engine::Sprite>(&r.game.platform.sprites(), sheet, std::vector{seq});
            coin->x = 3072.0 * g + 96 * j;
            coin->y = pickupHeight(r.level, coin->x);
            coin->play();
            addPickup(r, *coins, coin, "moneda", Shape::circle(32, kSensor));
        }
    }
}

void buildGem(GameScene& r, engine::Group& level) {
    const auto& p = r.level.raceProfile;
    const int nivel = r.game.g.nivel;
    int k = nivel;
    // Folds the level into gem numbers 1 to 7: level 8 gives 1, level 20 gives 13 and then 6. Two
    // subtractions reach level 21; beyond that newGem would throw.
    if (k > 7) k -= 7;
    if (k > 7) k -= 7;
    r.level.finishGem = newGem(r.game.platform.sprites(), r.game.platform.assets(), k);
    r.level.finishGem->x = r.level.finishX - 140;
    r.level.finishGem->y = py(p, static_cast<int>(p.x.size())) - 70;
    r.level.finishGem->xScale = r.level.finishGem->yScale = 1.6;
    // Levels above 7 reuse the same seven sheets, and the hue shift tells them apart.
    if (nivel > 7) r.level.finishGem->setFillEffect(engine::FillEffect::hue(12.0 * nivel));
    r.level.finishGem->name = "finishGem";
    addPickup(r, level, r.level.finishGem, "gema", Shape::circle(32, kSensor));
    if (nivel == 20) {
        r.level.crownImage = r.newImage("images/tiarel.png");
        r.level.crownImage->x = r.level.finishGem->x, r.level.crownImage->y = r.level.finishGem->y;
        r.level.crownImage->alpha = 0.9;
        r.level.crownImage->name = "crownImage";
        level.insert(r.level.crownImage);
    }
}

void buildFuelCells(GameScene& r, engine::Group& level) {
    auto& tr = r.game.engine.transitions();
    const double k1 = RaceDisplay::progressScale(r.game.g.LEFT);
    // With a race length of 30000 the limit is 27952 / 9216 = 3.03, so three cells stand at x =
    // 8448, 17664 and 26880.
    for (int k = 1; k <= (r.level.raceLength - 2048) / 9216; ++k) {
        const double x = 9216.0 * k - 768;
        auto cell = r.newImage("images/pila.png");
        cell->x = x, cell->y = pickupHeight(r.level, x);
        addPickup(r, level, cell, "pila", Shape::bounds(kSensor));
        pulse(tr, cell, 1.2, 600, 600);
        auto mark = r.newImage("images/pila.png");
        mark->alpha = 0.3;
        mark->xScale = mark->yScale = 0.2;
        mark->y = 70;
        // Maps the cell's share of the race length onto the travel of the progress marker, counted
        // from the marker's start x. The mark goes into sceneView, not into the level group with
        // the cell.
        mark->x = r.display.progressMarker.Ox + x * RaceDisplay::kProgressTravelPx / r.level.raceLength * k1;
        r.sceneView->insert(mark);
        r.display.fuelCellMarks.push_back(mark);
    }
}

// The group is made even for levels up to 6, which get no shields, so shieldPickups is set for
// every level built. A length of 40000 gives two shields, at x = 16632 and 35064.
void buildShields(GameScene& r, engine::Group& level) {
    r.level.shieldPickups = std::make_shared<engine::Group>();
    level.insert(r.level.shieldPickups);
    if (r.game.g.nivel <= 6) return;
    auto& tr = r.game.engine.transitions();
    for (int k = 1; k <= (r.level.raceLength - 2048) / 18432; ++k) {
        const double x = 18432.0 * k - 1800;
        auto shield = r.newImage("images/escudo.png");
        shield->x = x, shield->y = pickupHeight(r.level, x);
        shield->alpha = 0.9;
        addPickup(r, *r.level.shieldPickups, shield, "escudo", Shape::bounds(kSensor));
        pulse(tr, shield, 1.2, 600, 600);
    }
}

// The effects of a pickup, 100 ms after its touch.
void coinEffect(GameScene& r, Pickup& self) {
    r.running.raceCoins += 10;
    r.showRaceCoins(r.running.raceCoins);
    // The coins are counted at once; the sprite then only flies up and left while fading, and
    // leaves its group after 300 ms.
    auto obj = self.object;
    r.game.engine.transitions().to(
        obj, {{Prop::X, obj->x - 320}, {Prop::Y, obj->y - 280}, {Prop::Alpha, 0.3}},
        {.timeMs = 300, .onComplete = [](engine::DisplayObject& o) { o.removeSelf(); }});
}

void fuelCellEffect(GameScene& r, Pickup& self) {
    auto& tr = r.game.engine.transitions();
    r.playEffect(r.sound.pila);
    r.running.fuel = 100;
    // Clearing the flag and the running transitions resets the low-fuel warning, so no leftover
    // fade can bring the image back.
    r.display.lowFuelImage.Mostrado = false;
    r.display.lowFuelImage->alpha = 0;
    tr.cancelAll(*r.display.lowFuelImage.object);
    auto cell = self.object;
    // The endless pulse has to stop first, or it would go on changing the same scale as the growth
    // below.
    tr.cancelAll(*cell);
    tr.to(cell, {{Prop::XScale, 4}, {Prop::YScale, 4}, {Prop::Alpha, 0}}, {.timeMs = 390});
    std::weak_ptr<engine::DisplayObject> weak = cell;
    // The needle's turn also removes the cell: it ends at 400 ms, just after the cell's own 390 ms
    // fade.
    tr.to(r.display.fuelNeedle, {{Prop::Rotation, 33}},
          {.timeMs = 400, .onComplete = [weak](engine::DisplayObject&) {
               if (auto c = weak.lock()) c->removeSelf();
           }});
    r.display.fuelGaugeFill->maskX = 94;
    r.display.fuelGaugeFill->maskRotation = 25;
}

void shieldEffect(GameScene& r, Pickup& self) {
    // The group is hidden once a first shield has been taken, which hides the remaining shields
    // too; touching one of them then does nothing.
    if (!r.level.shieldPickups->isVisible) return;
    auto& tr = r.game.engine.transitions();
    r.running.shielded = true;
    r.playEffect(r.sound.SoundEscudo);
    // A bubble from before is stopped and removed first, so that two never show at once.
    if (r.rig.shieldBubble) {
        tr.cancelAll(*r.rig.shieldBubble);
        r.rig.shieldBubble->removeSelf();
    }
    r.rig.shieldBubble = r.newImage("images/cochescudo.png");
    r.rig.shieldBubble->alpha = 0.5;
    r.rig.shieldBubble->name = "shieldBubble";
    r.camera.worldGroup->insert(r.rig.shieldBubble);
    pulse(tr, r.rig.shieldBubble, 1.4, 400, 600);
    auto shield = self.object;
    auto group = r.level.shieldPickups;
    tr.to(shield, {{Prop::XScale, 4}, {Prop::YScale, 4}, {Prop::Alpha, 0}},
          {.timeMs = 390, .onComplete = [group](engine::DisplayObject& o) {
               o.removeSelf();
               group->isVisible = false;
           }});
}

void gemEffect(GameScene& r, Pickup& self) {
    auto& tr = r.game.engine.transitions();
    const auto& s = r.game.g;
    r.level.emitterConf = r.particles.newEmitter("confeti.json");
    r.level.emitterConf->x = s.ANCHO / 2, r.level.emitterConf->y = s.ALTO / 2;
    r.level.emitterConf->alpha = 0.8;
    r.sceneView->insert(r.level.emitterConf);
    r.running.raceCoins += 200;
    r.showRaceCoins(r.running.raceCoins);
    if (r.level.crownImage)
        tr.to(r.level.crownImage, {{Prop::XScale, 6}, {Prop::YScale, 6}, {Prop::Alpha, 0}}, {.timeMs = 300});
    const double s6 = 6;
    // Victoria runs only when the gem has finished growing, about 400 ms after the touch counting
    // onPickup's delay, so the 200 coins are already in the total.
    tr.to(self.object, {{Prop::XScale, s6}, {Prop::YScale, s6}, {Prop::Alpha, 0}},
          {.timeMs = 300, .onComplete = [&r](engine::DisplayObject& o) {
               o.removeSelf();
               Victoria(r);
           }});
}

}  // namespace

const std::array<ObstacleBuilder, levels::kObstacleKindCount>& obstacleBuilders() {
    return kBuilders;
}

// Cuts the profile into strips 32 px wide. Each strip starts at the height where the previous one
// ended, so the top edge has no steps. A rest shorter than 32 px gets no strip: a span of 100
// gives three.
std::vector<TextureStrip> textureStrips(const levels::perfil& p, double span) {
    std::vector<TextureStrip> strips;
    const int n = static_cast<int>(p.x.size());
    // The cursor needs two points to make a line.
    if (n < 2) return strips;
    PolylineCursor cursor{p, n - 1};
    const double x1 = px(p, 1);
    double hL = py(p, 1) - 60;
    for (int i = 1; i <= span / 32; ++i) {
        const double hR = cursor.heightAt(x1 + 32 * i) - 60;
        strips.push_back({i, x1 + 32 * (i - 1), hL, hR});
        hL = hR;
    }
    return strips;
}

std::shared_ptr<engine::Image> newTextureStrip(engine::ImageSheetPtr sheet, const TextureStrip& s) {
    // The 32 frames repeat along the course: index 32 shows frame 32, index 33 shows frame 1
    // again.
    auto strip = std::make_shared<engine::Image>(std::move(sheet), ((s.index - 1) % 32) + 1);
    strip->anchorX = 0, strip->anchorY = 1;
    strip->x = s.left, strip->y = 1344;
    // Corners 0 and 3 take the left and right heights, which slants the top edge along the ground.
    // A height of 540 gives 1.05 × 540 - 340 = 227.
    strip->corners.y[0] = 1.05 * s.hL - 340;
    strip->corners.y[3] = 1.05 * s.hR - 340;
    return strip;
}

void buildLevel(GameScene& r) {
    const auto& s = r.game.g;
    auto& level = *r.level.levelGroup;
    auto& p = r.level.raceProfile;
    p = r.level.worldModule->datosperfil(s.nivel);
    // Padding comes before any measuring, because all the lengths and positions below count from
    // the padded points.
    levels::padRaceProfile(p);
    const int n = static_cast<int>(p.x.size());
    print("nPtos = " + formatConsoleNumber(n));
    // The race length is the x of the last point but one, while the finish is measured back from
    // the last point. With x running from -1000 to 30000 and then 31500, the length is 30000, the
    // span 31000 and finishX 29840.
    r.level.raceLength = px(p, n - 1);
    print("long carrera = " + formatConsoleNumber(r.level.raceLength));
    r.level.courseSpan = px(p, n - 1) - px(p, 1);
    r.level.finishX = px(p, n) - 1660;

    // Invisible walls close the course at both ends; the right one stands 110 px beyond finishX.
    for (double wx : {-128.0, px(p, n) - 1550}) {
        auto wall = std::make_shared<engine::Rect>(10, s.ALTO);
        wall->x = wx, wall->y = s.ALTO / 2;
        wall->isVisible = false;
        level.insert(wall);
        r.physics.addBody(*wall, BodyOptions{.type = BodyType::Static},
                          {Shape::bounds({.density = 1, .friction = 1, .bounce = 0})});
    }
    auto banner = r.newImage("images/meta.png");
    banner->x = r.level.finishX - 140, banner->y = py(p, n) - 200;
    level.insert(banner);

    buildGround(r, level);
    buildTexture(r, level);

    const std::string temple = "mundo" + std::to_string(s.mundo) + "/templo.png";
    auto mirrored = r.newImage(temple);
    mirrored->xScale = -1;
    // Adding half the width turns a wanted left edge into a centre x. The left edges of the two
    // temples lie 1024 px apart.
    mirrored->x = px(p, n) - 1040 + mirrored->width() / 2, mirrored->y = py(p, n) - 102;
    level.insert(mirrored);
    auto plain = r.newImage(temple);
    plain->x = px(p, n) - 2064 + plain->width() / 2, plain->y = py(p, n) - 102;
    level.insert(plain);

    // Set before the scan, which runs the builders with this scene.
    r.level.plankVariant = engine::random::random(5);

    levels::scanObstacles(
        p, levels::ScanMode::Race, [&r, &level](const levels::Obstacle& o, const levels::perfil& at) {
            // A kind without a builder, or a builder that returns null, adds nothing to the level.
            if (ObstacleBuilder build = kBuilders[kind(o.kind)]) {
                if (auto group = build(r, o.step)) {
                    level.insert(group);
                    r.level.farObstacles.add(*group);
                }
            }
            // The x is noted whether or not a group was built; bridges and logs are left out.
            if (o.kind != levels::ObstacleKind::Bridge && o.kind != levels::ObstacleKind::Log)
                r.level.obstacleXs.push_back(px(at, o.step));
        });

    // Must come before the coins, fuel cells and shields, whose heights are read from this table.
    // The gem takes its height from the profile instead.
    buildHeightTable(r);
    buildCoins(r, level);
    buildGem(r, level);
    buildFuelCells(r, level);
    buildShields(r, level);
}

// Puts a new finish gem in place if the current one has been touched; an untouched gem is left
// alone. The old record stays in the list, and since buildGem replaces finishGem, a later call
// checks the new gem.
void restoreFinishGem(GameScene& r) {
    const auto gem = std::find_if(r.level.pickups.begin(), r.level.pickups.end(),
                                  [&r](const auto& p) { return p->object == r.level.finishGem; });
    if (gem == r.level.pickups.end() || !(*gem)->tocada) return;
    buildGem(r, *r.level.levelGroup);
}

// Reads the height off a line through the entries two before and two after the nearest one, 24 px
// apart. At x = 600 these are entries 98 and 102; heights of 500 and 508 give 500 + 12 × 8 / 24 =
// 504. The table needs at least five entries.
double groundHeight(const LevelData& level, double x) {
    const auto& T = level.heightTable;
    const long long size = static_cast<long long>(T.size());
    long long i = levels::roundHalfDown(x / 6);
    // Keeps i - 2 at 1 or more; nearer the start the first line is extended backwards.
    if (i < 3) i = 3;
    // Beyond the table the last line of it is extended; the race never asks there.
    if (i + 2 > size) i = std::max<long long>(3, size - 2);
    auto at = [&T](long long k) { return T[static_cast<size_t>(k - 1)]; };
    return at(i - 2) + (x - 6.0 * (i - 2)) * (at(i + 2) - at(i - 2)) / 24;
}

double pickupHeight(const LevelData& level, double x) {
    const double y = groundHeight(level, x) - 100;
    // Since y grows downwards, this catches low ground such as pits. Ground at 520 gives 420, but
    // ground at 600 would give 500, so the pickup hangs at 380 instead.
    return y > 450 ? 380 : y;
}

void onPickup(GameScene& r, Pickup& self, const engine::physics::CollisionEvent& event) {
    if (event.phase != engine::physics::CollisionPhase::Began || self.tocada || event.otherId != "coche")
        return;
    // Set at once, not in the timer, so that further contacts during the 100 ms cannot count the
    // pickup twice.
    self.tocada = true;
    Pickup* pickup = &self;
    r.raceTimer = r.game.engine.timers().performWithDelay(100, [&r, pickup](const engine::TimerEvent&) {
        if (pickup->id == "moneda")
            coinEffect(r, *pickup);
        else if (pickup->id == "pila")
            fuelCellEffect(r, *pickup);
        else if (pickup->id == "escudo")
            shieldEffect(r, *pickup);
        else if (pickup->id == "gema")
            gemEffect(r, *pickup);
    });
}

}  // namespace race
