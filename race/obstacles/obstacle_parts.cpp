#include "race/obstacles/obstacle_parts.h"

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/display/sprite.h"
#include "levels/spline.h"
#include "race/outcome.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

namespace obstacles {

double profileX(const GameScene& r, int k) {
    return r.level.raceProfile.x.at(static_cast<size_t>(k - 1));
}
double profileY(const GameScene& r, int k) {
    return r.level.raceProfile.y.at(static_cast<size_t>(k - 1));
}

std::shared_ptr<engine::Image> placeImage(GameScene& r, engine::Group& group, const std::string& file,
                                          double x, double y) {
    auto image = r.newImage(file);
    image->x = x, image->y = y;
    group.insert(image);
    return image;
}

std::string worldImage(const GameScene& r, const std::string& stem) {
    return "images/" + stem + std::to_string(r.game.g.mundo) + ".png";
}

std::string num(double value) {
    return levels::formatConsoleNumber(value);
}

void trace(std::initializer_list<std::string> fields) {
    std::string line;
    for (const auto& f : fields) {
        if (&f != fields.begin()) line += '\t';
        line += f;
    }
    engine::console::print(line);
}

void listenForDeadlyTouch(GameScene& r, engine::physics::Body& body) {
    body.setCollisionListener([&r](engine::physics::CollisionEvent& e) { onDeadlyTouch(r, *e.self, e); });
}

}  // namespace obstacles

namespace {

constexpr int kStarShots = 15;
constexpr double kStarIntervalMs = 100;

void starBurst(GameScene& r, double selfX, double selfY) {
    // A later use of raceTimer drops this handle, so the race's hide may not cancel the burst:
    // the shots reach nothing of the race scene but its world group, and only while it lives.
    startup::Game& game = r.game;
    std::weak_ptr<engine::Group> world = r.camera.worldGroup;
    auto sheet = engine::ImageSheet::load(game.platform.assets(), "images/estrellas.png", 96, 96, 6);
    r.raceTimer = game.engine.timers().performWithDelay(
        kStarIntervalMs,
        [&game, world, sheet, selfX, selfY](const engine::TimerEvent&) {
            auto group = world.lock();
            if (!group) return;
            engine::SpriteSequence once{
                .name = "estrellas", .frames = {}, .start = 1, .count = 6, .timeMs = 200, .loopCount = 1};
            auto star = std::make_shared<engine::Sprite>(&game.platform.sprites(), sheet, std::vector{once});
            star->x = selfX + engine::random::random(-12, 12);
            star->y = selfY - 64 + engine::random::random(-10, 12);
            star->rotation = engine::random::random(1, 360);
            star->name = "star";
            group->insert(star);
            star->play();
        },
        kStarShots);
}

}  // namespace

void onDeadlyTouch(GameScene& r, engine::DisplayObject& self, const engine::physics::CollisionEvent& event) {
    if (event.phase != engine::physics::CollisionPhase::Began || !r.running.racing() ||
        event.otherId != "coche")
        return;
    r.playEffect(r.sound.crash1);
    // The wreck ends the race, so the other contacts of this crash (a wheel, the body) find it
    // stopped: one crash, one burst.
    crashCar(r);
    engine::console::print("colision Sierra");
    // The obstacle never moves from its place, so its position at the touch serves every shot.
    starBurst(r, self.x, self.y);
}

}  // namespace race
