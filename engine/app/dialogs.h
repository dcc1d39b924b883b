#pragma once
/// The engine's own dialogs, drawn above every scene and overlay in the stage's top layer: the
/// native alert, the simulated ad's full-screen card and the game-services leaderboard panel.
/// Each blocks touches to everything below while it is open.

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/scene/stage.h"
#include "engine/services/ad_simulation.h"
#include "engine/services/alerts.h"
#include "engine/services/game_services.h"

namespace engine {

class Dialogs : public services::AlertPresenter,
                public services::AdPresenter,
                public services::LeaderboardPresenter {
public:
    Dialogs(Stage& stage, Assets& assets, services::Alerts& alerts);

    /// An ad card or an alert is open: the back key is theirs.
    bool isOpen() const { return (m_adLayer && m_closeAd) || m_alerts.isOpen(); }
    /// Escape: closes the ad card or dismisses the alert; false when neither is open.
    bool back();

    void showAlert(const services::AlertView& alert) override;
    void closeAlert() override;

    void showAdCard(const services::AdCardView& card) override;
    void updateCountdown(int secondsLeft) override;
    void closeAdCard() override;

    void showLeaderboards(const std::vector<services::LeaderboardEntry>& boards, std::function<void()> close) override;
    void closeLeaderboards() override;

private:
    /// A dimmed, touch-blocking layer in the top group with a panel of the given size.
    std::shared_ptr<Group> openLayer(double panelW, double panelH, double dim);
    std::shared_ptr<Group> button(const std::string& label, double w, std::function<void()> onRelease);
    std::shared_ptr<DisplayObject> text(const std::string& s, double size, double y);

    Stage& m_stage;
    Assets& m_assets;
    services::Alerts& m_alerts;
    std::shared_ptr<Group> m_alertLayer, m_adLayer, m_boardLayer;
    std::shared_ptr<DisplayObject> m_countdown;
    std::function<void()> m_closeAd;
};

}  // namespace engine
