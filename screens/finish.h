#pragma once
/// The result scene "finish": the level's outcome against its best time, the rewards of the race
/// added to the coin balance and saved, the balance counted up on screen, and the way on to the
/// next race, a retry or the level path. Entered only by the race, which removes it first, so
/// every result starts from a freshly constructed scene.
///
/// Parameters: a startup::FinishParams ("victoria" for a win, anything else a loss).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "engine/timing/frame_listeners.h"
#include "startup/finish_params.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace startup {
class Game;
}

namespace screens {

/// A race time as the result screen prints it: minutes and seconds ("02'05''") and hundredths ("43").
struct TimeTexts {
    std::string main;
    std::string hundredths;
};
TimeTexts timeTexts(double timeMs);

/// A coin balance as the counters print it: its whole part, at least six digits ("000084").
std::string coinCounterText(double balance);

/// What the result scene works out from the race's outcome before anything changes.
struct FinishValues {
    bool won = false;
    int L = 0;          ///< the level shown: after a win `nivel` already names the next one
    int MT = 0;         ///< course length, metres (50 content px each)
    int MD = 0;         ///< metres driven; MT after a win
    double tiempo = 0;  ///< race time, ms
    double B = 0;       ///< the level's best time before this race, ms
    bool newRecord = false;
    double D = 0;       ///< |tiempo - B|, ms
    std::string sign;   ///< "-" when tiempo is not above B, "+" when it is
    double Dprime = 0;  ///< D, but 1000 for a win slower than the best

    /// MD / 5 coins, neither rounded nor clamped.
    double distanceReward() const;
    /// ceil(D' / 50) x 2 coins after a win, 0 after a loss.
    double timeBonus() const;
    /// 100 x `nivel` coins after a win (`nivel` is one above the level shown), 0 after a loss.
    double levelBonus(int nivel) const;
};

/// `bestTimes` is the 1-based `BestTime` list.
FinishValues finishValues(const startup::FinishParams& params, int nivel, int mundo,
                          const std::vector<double>& bestTimes);

class Finish : public engine::Scene {
public:
    explicit Finish(startup::Game& game);
    ~Finish() override;

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

private:
    void buildBackground();
    void drift();
    void buildPanel();
    void buildFront();
    void placeTime(const std::shared_ptr<engine::Text>& main, const std::shared_ptr<engine::Text>& hundredths,
                   double centreX, double y);
    std::shared_ptr<engine::Text> panelText(const std::string& text, double size, const std::string& name);
    std::shared_ptr<engine::Button> button(const std::string& file, double x, const std::string& name,
                                           void (Finish::*onRelease)());
    void popIn();
    void startSteps();
    /// Grows the counted balance by `amount` and counts the shown balance up to it, the coins
    /// flying from (originX, originY), content px.
    void countUp(double amount, double originX, double originY);
    void flyCoin(double originX, double originY);

    void onNext();
    void onRetry();
    void onExit();

    startup::Game& m_game;
    FinishValues m_v;  ///< its `won` is the module's won flag
    /// The balance the count-ups have reached, and where the next one starts.
    double m_countedBalance;
    double m_countStart;
    int m_thirdStep = 0;
    engine::audio::SoundHandle m_coinSound;
    engine::audio::SoundHandle m_music;
    std::vector<engine::FrameListenerHandle> m_countUps;

    std::shared_ptr<engine::Image> m_background;
    std::shared_ptr<engine::Group> m_panel, m_front;
    std::shared_ptr<engine::Image> m_timeBar, m_timePiece, m_distanceBar, m_distancePiece;
    std::shared_ptr<engine::Image> m_coinIcon, m_stamp;
    std::shared_ptr<engine::Text> m_counter;
    /// The front items in the order they pop in.
    std::vector<std::shared_ptr<engine::DisplayObject>> m_popOrder;
};

}  // namespace screens
