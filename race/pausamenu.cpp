/*
 * Builds the pause overlay as one group, stacking dim, frame and buttons in that order so the
 * buttons end up on top. The buttons share one helper, which plays the click before running each
 * button's own action. Resume works through the caller's callback, while the other two leave
 * through the scene manager. The entry animations are queued last, once the widgets have their
 * final sizes.
 */
#include "race/pausamenu.h"

#include "engine/display/shape.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace race {

using engine::Prop;

std::shared_ptr<engine::Group> PausaMenu::NewMenuPausa(std::function<void()> resumeGame) {
    auto& g = m_game.g;
    auto& tr = m_game.engine.transitions();
    auto& scenes = m_game.engine.scenes();
    auto menu = std::make_shared<engine::Group>();
    menu->name = "pauseMenu";
    auto dim = std::make_shared<engine::Rect>(1136, 640);
    dim->x = g.ANCHO / 2, dim->y = g.ALTO / 2;
    dim->setFillColor(0, 0, 0, 1);
    dim->alpha = 0.7;
    menu->insert(dim);
    marco = engine::Image::load(m_game.platform.assets(), "images/marcob.png");
    marco->x = g.ANCHO / 2, marco->y = g.ALTO / 2;
    menu->insert(marco);

    // The handlers belong to buttons inside the group, so a shared pointer here would make the
    // group keep itself alive. The weak one also makes removal a no-op once the group is gone.
    std::weak_ptr<engine::Group> weakMenu = menu;
    auto button = [&](const char* file, const char* pressed, double y, const char* name,
                      std::function<void()> action) {
        engine::ButtonOptions o;
        o.defaultFile = file;
        o.overFile = pressed;
        o.x = g.ANCHO / 2, o.y = y;
        // The handler captures `this`, so this object must outlive the buttons it creates.
        o.onRelease = [this, action](const engine::ButtonEvent&) {
            m_game.playClick();
            action();
        };
        auto b = m_widgets.newButton(o);
        b->name = name;
        b->xScale = b->yScale = 0.7;
        menu->insert(b);
        return b;
    };
    ResumeButton = button("images/resume.png", "images/resumep.png", g.ALTO / 2 - 100, "resumeButton",
                          [resumeGame, weakMenu] {
                              resumeGame();
                              if (auto m = weakMenu.lock()) m->removeSelf();
                          });
    RestartButton =
        button("images/restart.png", "images/restartp.png", g.ALTO / 2, "restartButton", [&scenes] {
            scenes.gotoScene(startup::scene::kRestart, {engine::SceneEffect::Fade, 300, {}});
        });
    HomeButton =
        button("images/mainmenu.png", "images/mainmenup.png", g.ALTO / 2 + 100, "homeButton", [&scenes] {
            startup::scene::enterAfresh(scenes, startup::scene::kMenu,
                                        {engine::SceneEffect::ZoomInOutFade, 400, {}});
        });

    tr.from(marco, {{Prop::Alpha, 0}, {Prop::XScale, 0.3}},
            {.timeMs = 300, .easing = engine::Easing::OutExpo});
    // The buttons appear one after another with delays of 100, 200 and 300 ms, so the last one
    // settles at 500 ms.
    double delay = 100;
    for (const auto& b : {ResumeButton, RestartButton, HomeButton}) {
        tr.from(b, {{Prop::Alpha, 0}, {Prop::XScale, 0.1}, {Prop::YScale, 0.05}},
                {.timeMs = 200, .delayMs = delay, .easing = engine::Easing::OutElastic});
        delay += 100;
    }
    if (g.soundOn) {
        auto& audio = m_game.platform.audio();
        audio.play(audio.loadSound(m_game.asset("mp3/consola.mp3")));
    }
    return menu;
}

}  // namespace race
