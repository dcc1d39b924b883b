#include "engine/app/dialogs.h"

#include <cstdio>

#include "engine/display/shape.h"
#include "engine/display/text.h"

namespace engine {

namespace {
constexpr double kW = Stage::kContentWidth, kH = Stage::kContentHeight;
constexpr const char* kFont = "Coluna";

void close(std::shared_ptr<Group>& layer) {
    if (layer) layer->removeSelf();
    layer.reset();
}
}  // namespace

Dialogs::Dialogs(Stage& stage, Assets& assets, services::Alerts& alerts)
    : m_stage(stage), m_assets(assets), m_alerts(alerts) {}

bool Dialogs::back() {
    if (m_adLayer && m_closeAd) {
        m_closeAd();
        return true;
    }
    if (m_alerts.isOpen()) {
        m_alerts.dismiss();
        return true;
    }
    return false;
}

std::shared_ptr<Group> Dialogs::openLayer(double panelW, double panelH, double dim) {
    auto layer = std::make_shared<Group>();
    auto shade = std::make_shared<Rect>(kW, kH);
    shade->x = kW / 2;
    shade->y = kH / 2;
    shade->setFillColor(0, 0, 0, dim);
    shade->isHitTestable = true;
    shade->addTouchListener([](TouchEvent&) { return true; });  // nothing below is touched
    layer->insert(shade);
    auto panel = std::make_shared<Rect>(panelW, panelH);
    panel->x = kW / 2;
    panel->y = kH / 2;
    panel->setFillColor(0.12, 0.14, 0.2, 0.96);
    panel->setStrokeColor(0.95, 0.8, 0.3);
    panel->strokeWidth = 4;
    layer->insert(panel);
    m_stage.top().insert(layer);
    return layer;
}

std::shared_ptr<DisplayObject> Dialogs::text(const std::string& s, double size, double y) {
    auto t = std::make_shared<Text>(m_assets, s, kFont, size);
    t->x = kW / 2;
    t->y = y;
    return t;
}

std::shared_ptr<Group> Dialogs::button(const std::string& label, double w, std::function<void()> onRelease) {
    auto g = std::make_shared<Group>();
    auto face = std::make_shared<Rect>(w, 56);
    face->setFillColor(0.95, 0.62, 0.15);
    face->setStrokeColor(1, 1, 1);
    face->strokeWidth = 2;
    g->insert(face);
    auto t = std::make_shared<Text>(m_assets, label, kFont, 28);
    t->setFillColor(0.1, 0.08, 0.05);
    g->insert(t);
    // The face owns its listener: it must not own the face back.
    face->addTouchListener([face = face.get(), onRelease = std::move(onRelease)](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) face->setFillColor(0.75, 0.45, 0.1);
        if (e.phase == TouchPhase::Ended) {
            face->setFillColor(0.95, 0.62, 0.15);
            onRelease();
        }
        return true;
    });
    return g;
}

void Dialogs::showAlert(const services::AlertView& alert) {
    close(m_alertLayer);
    m_alertLayer = openLayer(640, 300, 0.5);
    m_alertLayer->name = "alert";
    m_alertLayer->insert(text(alert.title, 40, kH / 2 - 90));
    m_alertLayer->insert(text(alert.message, 26, kH / 2 - 25));
    const int n = static_cast<int>(alert.buttons.size());
    const double w = n > 0 ? std::min(260.0, 560.0 / n - 20) : 0;
    for (int i = 0; i < n; ++i) {
        auto b = button(alert.buttons[static_cast<size_t>(i)], w, [this, i] { m_alerts.pressButton(i + 1); });
        b->x = kW / 2 + (i - (n - 1) / 2.0) * (w + 20);
        b->y = kH / 2 + 85;
        b->name = "alert button " + std::to_string(i + 1);
        m_alertLayer->insert(b);
    }
}

void Dialogs::closeAlert() { close(m_alertLayer); }

void Dialogs::showAdCard(const services::AdCardView& card) {
    close(m_adLayer);
    m_adLayer = openLayer(kW - 80, kH - 80, 1);
    m_adLayer->name = "ad card";
    const bool video = card.type == services::AdType::RewardedVideo;
    m_adLayer->insert(text(card.provider, 30, 110));
    m_adLayer->insert(text(video ? "Rewarded video" : "Advertisement", 64, kH / 2 - 30));
    m_countdown = text(std::to_string(card.secondsLeft), 48, kH / 2 + 60);
    m_adLayer->insert(m_countdown);
    m_closeAd = card.close;
    auto b = button("Close", 180, [this] {
        if (m_closeAd) m_closeAd();
    });
    b->x = kW - 150;
    b->y = 90;
    b->name = "ad close";
    m_adLayer->insert(b);
}

void Dialogs::updateCountdown(int secondsLeft) {
    if (auto* t = dynamic_cast<Text*>(m_countdown.get())) t->setText(std::to_string(secondsLeft));
}

void Dialogs::closeAdCard() {
    close(m_adLayer);
    m_countdown.reset();
    m_closeAd = nullptr;
}

void Dialogs::showLeaderboards(const std::vector<services::LeaderboardEntry>& boards, std::function<void()> closeFn) {
    close(m_boardLayer);
    m_boardLayer = openLayer(700, 480, 0.6);
    m_boardLayer->name = "leaderboards";
    m_boardLayer->insert(text("Leaderboards", 44, kH / 2 - 190));
    double y = kH / 2 - 120;
    for (const auto& b : boards) {
        char line[160];
        std::snprintf(line, sizeof line, "%s   %.0f", b.leaderboardId.c_str(), b.bestScore);
        m_boardLayer->insert(text(line, 28, y));
        y += 40;
    }
    if (boards.empty()) m_boardLayer->insert(text("No scores yet", 28, y));
    auto b = button("Close", 180, std::move(closeFn));
    b->x = kW / 2;
    b->y = kH / 2 + 190;
    b->name = "leaderboards close";
    m_boardLayer->insert(b);
}

void Dialogs::closeLeaderboards() { close(m_boardLayer); }

}  // namespace engine
