#pragma once
/// The intro "splashscreen": the logo over the backdrop, the idling car that shakes and then races
/// off, and the hand-over to the world map 4500 ms after the screen is shown. Its sounds play
/// whatever the sound and music switches say.

#include <memory>

#include "engine/audio/sound.h"
#include "engine/display/image.h"
#include "engine/scene/scene.h"
#include "startup/game_state.h"

namespace screens {

class Splashscreen : public engine::Scene {
public:
    /// The intro time from which every timing of the screen follows.
    static constexpr double kIntroMs = 4000;

    explicit Splashscreen(startup::Game& game) : m_game(game) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    /// The channels of the engine loop, the jingle and the rev; 0 until each has played.
    int engineChannel() const { return m_engineChannel; }
    int jingleChannel() const { return m_jingleChannel; }
    int revChannel() const { return m_revChannel; }
    /// Where the car idles.
    double restX() const { return m_restX; }
    double restY() const { return m_restY; }

private:
    void shakeOnce();

    startup::Game& m_game;
    engine::SceneParams m_params;
    std::shared_ptr<engine::Image> m_coche;
    double m_restX = 0, m_restY = 0;
    bool m_shake = true;
    engine::audio::SoundHandle m_aceleron;
    int m_engineChannel = 0, m_jingleChannel = 0, m_revChannel = 0;
};

}  // namespace screens
