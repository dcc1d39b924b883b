#pragma once
/// The engine's own dialogs, drawn above every scene and overlay in the stage's top layer: the
/// native alert, the simulated ad's full-screen card and the game-services leaderboard panel.
/// Each blocks touches to everything below while it is open. They wear the DialogStyle the game
/// hands over; a dialog already open keeps the look it opened with.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/dialog_style.h"
#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/scene/stage.h"
#include "engine/services/ad_simulation.h"
#include "engine/services/alerts.h"
#include "engine/services/game_services.h"

namespace engine {

class Text;

class Dialogs : public services::AlertPresenter,
                public services::AdPresenter,
                public services::LeaderboardPresenter {
public:
    Dialogs(Stage& stage, Assets& assets, services::Alerts& alerts);

    void setStyle(DialogStyle style) { m_style = std::move(style); }

    /// An ad card or an alert is open: the back key is theirs.
    bool isOpen() const { return (m_adLayer && m_closeAd) || m_alerts.isOpen(); }
    /// Escape: closes the ad card or dismisses the alert; false when neither is open.
    bool back();

    void showAlert(const services::AlertView& alert) override;
    void closeAlert() override;

    void showAdCard(const services::AdCardView& card) override;
    void updateCountdown(int secondsLeft) override;
    void closeAdCard() override;

    void showLeaderboards(const std::vector<services::LeaderboardEntry>& boards,
                          std::function<void()> close) override;
    void closeLeaderboards() override;

private:
    struct Size {
        double w = 0, h = 0;
    };
    /// A touch-blocking layer in the top group, dimmed by `dim` (1: the game is hidden whole).
    std::shared_ptr<Group> openLayer(double dim);
    /// The picture centred on the content area, or a plain panel of the fallback size; its size.
    Size panel(Group& layer, const std::string& picture, Size fallback);
    /// A face picture (pressed picture optional) or a plain face, with the label written on it.
    std::shared_ptr<Group> button(const std::string& label, const std::string& faceFile,
                                  const std::string& pressedFile, std::function<void()> onRelease);
    /// The style's button face.
    std::shared_ptr<Group> button(const std::string& label, std::function<void()> onRelease);
    std::shared_ptr<Text> text(const std::string& s, double size, double y, bool title = false);
    /// The words in lines no wider than limit (a longer word stands alone).
    std::vector<std::string> wrap(const std::string& message, double size, double limit);
    /// The message broken into lines of about even length no wider than maxWidth, centred on y.
    void paragraph(Group& layer, const std::string& message, double size, double y, double maxWidth);

    Stage& m_stage;
    Assets& m_assets;
    services::Alerts& m_alerts;
    DialogStyle m_style;
    std::shared_ptr<Group> m_alertLayer, m_adLayer, m_boardLayer;
    std::shared_ptr<Text> m_countdown;
    std::function<void()> m_closeAd;
};

}  // namespace engine
