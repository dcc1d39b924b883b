/*
 * Builds each dialog afresh from the current style when it is shown. A full-size shade that
 * swallows touches goes down first, then the panel or card, then texts and buttons. Each kind of
 * dialog keeps its layer in its own member, so showing it again replaces the earlier one while
 * other kinds stay open. Buttons do not remove layers themselves: they call the alert service or
 * the close function handed in, and the layer goes when the matching close method is called.
 */
#include "engine/app/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"

namespace engine {

namespace {
constexpr double kW = Stage::kContentWidth, kH = Stage::kContentHeight;
constexpr double kButtonW = 240, kButtonH = 84, kButtonGap = 40;

// Takes the member by reference so that it ends up null. Resetting the pointer alone would leave
// the layer on the stage, which holds it too. A null layer is accepted, so closing twice does no
// harm.
void close(std::shared_ptr<Group>& layer) {
    if (layer) layer->removeSelf();
    layer.reset();
}

Color darker(Color c) {
    return {c.r * 0.75, c.g * 0.75, c.b * 0.75, c.a};
}

void fill(Shape& s, const Color& c) {
    s.fillColor = c;
}
}  // namespace

Dialogs::Dialogs(Stage& stage, Assets& assets, services::Alerts& alerts)
    : m_stage(stage), m_assets(assets), m_alerts(alerts) {}

// Handles one dialog per call, the ad card before an alert. The leaderboards are not considered:
// with only them open this returns false and the key stays with the caller.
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

// The shade has to be the first child, so that whatever the caller inserts afterwards lies over it
// and can still be touched.
std::shared_ptr<Group> Dialogs::openLayer(double dim) {
    auto layer = std::make_shared<Group>();
    auto shade = std::make_shared<Rect>(kW, kH);
    shade->x = kW / 2;
    shade->y = kH / 2;
    shade->setFillColor(0, 0, 0, dim);
    shade->isHitTestable = true;
    shade->addTouchListener([](TouchEvent&) { return true; });  // nothing below is touched
    layer->insert(shade);
    m_stage.top().insert(layer);
    return layer;
}

// A picture that loads with no width counts as missing and gets the plain panel too. Callers lay
// out their contents from the returned size, so it must be that of what was really inserted.
Dialogs::Size Dialogs::panel(Group& layer, const std::string& picture, Size fallback) {
    if (!picture.empty()) {
        auto image = Image::load(m_assets, picture);
        if (image->width() > 0) {
            image->x = kW / 2;
            image->y = kH / 2;
            layer.insert(image);
            return {image->width(), image->height()};
        }
    }
    auto rect = std::make_shared<Rect>(fallback.w, fallback.h);
    rect->x = kW / 2;
    rect->y = kH / 2;
    fill(*rect, m_style.panelColor);
    rect->strokeColor = m_style.accentColor;
    rect->strokeWidth = 4;
    layer.insert(rect);
    return fallback;
}

// Only creates the text, centred across the content area; the caller inserts it, and may first
// change its anchor and x, as the leaderboard rows do.
std::shared_ptr<Text> Dialogs::text(const std::string& s, double size, double y, bool title) {
    std::shared_ptr<Text> t;
    if (title)
        t = std::make_shared<EmbossedText>(m_assets, s, m_style.font, size);
    else
        t = std::make_shared<Text>(m_assets, s, m_style.font, size);
    t->fillColor = title ? m_style.titleColor : m_style.textColor;
    t->x = kW / 2;
    t->y = y;
    return t;
}

// Fills lines greedily, measuring the whole joined line each time. Runs of spaces and line breaks
// in the message count as one gap, and an empty message gives no lines.
std::vector<std::string> Dialogs::wrap(const std::string& message, double size, double limit) {
    std::vector<std::string> lines;
    std::istringstream words(message);
    std::string word;
    while (words >> word) {
        const std::string longer = lines.empty() ? word : lines.back() + " " + word;
        if (!lines.empty() && Text(m_assets, longer, m_style.font, size).width() <= limit)
            lines.back() = longer;
        else
            lines.push_back(word);
    }
    return lines;
}

void Dialogs::paragraph(Group& layer, const std::string& message, double size, double y, double maxWidth) {
    std::vector<std::string> lines = wrap(message, size, maxWidth);
    // Lines of even length read better than a full one and a last word or two.
    if (lines.size() > 1) {
        const double whole = Text(m_assets, message, m_style.font, size).width();
        // Starts at the width a perfectly even split would need and widens by 5% until the line
        // count no longer exceeds the first wrap's. A message 900 wide with maxWidth 520 takes two
        // lines, so limits 450, 472.5 and about 496 are tried; if none fits, the first wrap stays.
        for (double limit = whole / static_cast<double>(lines.size()); limit < maxWidth; limit *= 1.05) {
            std::vector<std::string> even = wrap(message, size, limit);
            if (even.size() > lines.size()) continue;
            lines = std::move(even);
            break;
        }
    }
    const double lineH = size * 1.3;
    // Moves the first line up by half the block's height between first and last line. Three lines
    // at size 28 are 36.4 apart, so they sit at y - 36.4, y and y + 36.4.
    double lineY = y - lineH * (static_cast<double>(lines.size()) - 1) / 2;
    for (const std::string& line : lines) {
        layer.insert(text(line, size, lineY));
        lineY += lineH;
    }
}

// The parts stay at the group's origin, so the caller places the button by its centre. A press
// swaps in the pressed picture if there is one, else tints the face picture or darkens the plain
// rectangle.
std::shared_ptr<Group> Dialogs::button(const std::string& label, const std::string& faceFile,
                                       const std::string& pressedFile, std::function<void()> onRelease) {
    auto g = std::make_shared<Group>();
    std::shared_ptr<DisplayObject> face, pressed;
    if (!faceFile.empty()) face = Image::load(m_assets, faceFile);
    // The pressed picture is used only with a working face picture; a plain face shows the press
    // by its colour instead.
    if (face && face->width() > 0 && !pressedFile.empty()) pressed = Image::load(m_assets, pressedFile);
    if (!face || face->width() <= 0) {
        auto rect = std::make_shared<Rect>(kButtonW, kButtonH * 0.7);
        fill(*rect, m_style.accentColor);
        rect->setStrokeColor(1, 1, 1);
        rect->strokeWidth = 2;
        face = rect;
    }
    g->insert(face);
    if (pressed) {
        pressed->isVisible = false;
        g->insert(pressed);
    }
    if (!label.empty()) {
        auto t = std::make_shared<Text>(m_assets, label, m_style.font, 30);
        t->fillColor = m_style.labelColor;
        g->insert(t);
    }
    // The press shows on the face; the hit area takes the touch whichever face shows.
    auto hit = std::make_shared<Rect>(face->width(), face->height());
    hit->isVisible = false;
    hit->isHitTestable = true;
    g->insert(hit);
    // Copied, so a style set while the button is held does not change the colour it returns to.
    const Color rest = m_style.accentColor;
    auto look = [face = face.get(), pressed = pressed.get(), rest](bool down) {
        if (pressed) {
            face->isVisible = !down;
            pressed->isVisible = down;
        } else if (auto* image = dynamic_cast<Image*>(face)) {
            image->tint = down ? darker(Color{}) : Color{};
        } else if (auto* rect = dynamic_cast<Rect*>(face)) {
            fill(*rect, down ? darker(rest) : rest);
        }
    };
    // The listener lives in the group it points into: it must not own the group back.
    hit->addTouchListener([look, onRelease = std::move(onRelease)](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) look(true);
        // The look is restored before onRelease runs, because that call may close the dialog and
        // destroy the faces the raw pointers refer to. A cancelled touch restores the look but
        // triggers nothing.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) look(false);
        if (e.phase == TouchPhase::Ended) onRelease();
        return true;
    });
    return g;
}

std::shared_ptr<Group> Dialogs::button(const std::string& label, std::function<void()> onRelease) {
    return button(label, m_style.button, m_style.buttonPressed, std::move(onRelease));
}

// Positions are shares of the panel's height, so they follow the picture's size. On the 300-high
// fallback the title sits 60 below the top, the message 135 and the buttons 222.
void Dialogs::showAlert(const services::AlertView& alert) {
    close(m_alertLayer);
    m_alertLayer = openLayer(m_style.dimAlpha);
    m_alertLayer->name = "alert";
    const Size p = panel(*m_alertLayer, m_style.alertPanel, {640, 300});
    const double top = (kH - p.h) / 2;
    m_alertLayer->insert(text(alert.title, 44, top + p.h * 0.2, true));
    paragraph(*m_alertLayer, alert.message, 28, top + p.h * 0.45, p.w - 120);
    const int n = static_cast<int>(alert.buttons.size());
    for (int i = 0; i < n; ++i) {
        // The alert service counts buttons from 1, the loop from 0.
        auto b = button(alert.buttons[static_cast<size_t>(i)], [this, i] { m_alerts.pressButton(i + 1); });
        // Centres the row whatever its count: two buttons sit at -140 and +140 from the middle,
        // three at -280, 0 and +280. Dividing by 2.0 matters, as integer division would push a
        // pair off centre.
        b->x = kW / 2 + (i - (n - 1) / 2.0) * (kButtonW + kButtonGap);
        b->y = top + p.h * 0.74;
        b->name = "alert button " + std::to_string(i + 1);
        m_alertLayer->insert(b);
    }
}

void Dialogs::closeAlert() {
    close(m_alertLayer);
}

void Dialogs::showAdCard(const services::AdCardView& card) {
    close(m_adLayer);
    m_adLayer = openLayer(1);
    m_adLayer->name = "ad card";
    const bool video = card.type == services::AdType::RewardedVideo;
    if (!m_style.adCard.empty()) {
        auto picture = Image::load(m_assets, m_style.adCard);
        picture->x = kW / 2;
        picture->y = kH / 2;
        picture->setWidth(kW);
        picture->setHeight(kH);
        m_adLayer->insert(picture);
    } else {
        auto rect = std::make_shared<Rect>(kW, kH);
        rect->x = kW / 2;
        rect->y = kH / 2;
        fill(*rect, m_style.panelColor);
        m_adLayer->insert(rect);
    }
    auto provider = text(card.provider, 24, kH / 2 - 120);
    provider->alpha = 0.75;
    m_adLayer->insert(provider);
    m_adLayer->insert(text(video ? "REWARDED VIDEO" : "ADVERTISEMENT", 64, kH / 2 - 62, true));
    m_adLayer->insert(text(video ? "Watch it to the end to earn your reward" : "The game goes on in a moment",
                           28, kH / 2 + 2));

    const double badgeY = kH / 2 + 90;
    std::shared_ptr<DisplayObject> badge;
    if (!m_style.badge.empty()) badge = Image::load(m_assets, m_style.badge);
    if (!badge || badge->width() <= 0) {
        auto circle = std::make_shared<Circle>(44);
        fill(*circle, m_style.accentColor);
        badge = circle;
    }
    badge->x = kW / 2;
    badge->y = badgeY;
    m_adLayer->insert(badge);
    m_countdown = text(std::to_string(card.secondsLeft), 48, badgeY, true);
    m_countdown->name = "ad countdown";
    m_adLayer->insert(m_countdown);

    m_closeAd = card.close;
    // Looks up the member at release time instead of keeping its own copy, so it does nothing once
    // closeAdCard has cleared it.
    auto onClose = [this] {
        if (m_closeAd) m_closeAd();
    };
    // The close control is a picture of its own; without one, a labelled button.
    const bool picture = !m_style.closeButton.empty();
    auto b = picture ? button("", m_style.closeButton, "", onClose) : button("Close", onClose);
    // The labelled button is 240 wide, so its centre must lie further in: at 150 from the right it
    // leaves a margin of 30.
    b->x = picture ? kW - 70 : kW - 150;
    b->y = 70;
    b->name = "ad close";
    m_adLayer->insert(b);
}

// A tick that arrives with no card open is ignored.
void Dialogs::updateCountdown(int secondsLeft) {
    if (m_countdown) m_countdown->setText(std::to_string(secondsLeft));
}

// The countdown is dropped as well, or this pointer would keep the text alive after its layer has
// gone. Clearing m_closeAd lets the back key reach an alert again.
void Dialogs::closeAdCard() {
    close(m_adLayer);
    m_countdown.reset();
    m_closeAd = nullptr;
}

void Dialogs::showLeaderboards(const std::vector<services::LeaderboardEntry>& boards,
                               std::function<void()> closeFn) {
    close(m_boardLayer);
    m_boardLayer = openLayer(m_style.dimAlpha);
    m_boardLayer->name = "leaderboards";
    const Size p = panel(*m_boardLayer, m_style.boardPanel, {700, 480});
    const double top = (kH - p.h) / 2, left = (kW - p.w) / 2;
    m_boardLayer->insert(text("LEADERBOARDS", 44, top + 64, true));
    double y = top + 140;
    for (const auto& b : boards) {
        auto name = text(b.title.empty() ? b.leaderboardId : b.title, 30, y);
        name->name = b.leaderboardId;
        // Names grow rightwards from 90 inside the left edge, while scores end 90 inside the right
        // edge, so both columns line up whatever the text lengths.
        name->anchorX = 0;
        name->x = left + 90;
        m_boardLayer->insert(name);
        char score[32];
        // Rounds to a whole number, so 1234.6 shows as 1235; snprintf cuts off digits that would
        // not fit the buffer.
        std::snprintf(score, sizeof score, "%.0f", b.bestScore);
        auto value = text(score, 30, y, true);
        value->anchorX = 1;
        value->x = left + p.w - 90;
        m_boardLayer->insert(value);
        y += 50;
    }
    if (boards.empty()) m_boardLayer->insert(text("No scores yet", 30, y));
    auto b = button("Close", std::move(closeFn));
    b->x = kW / 2;
    b->y = top + p.h - 80;
    b->name = "leaderboards close";
    m_boardLayer->insert(b);
}

void Dialogs::closeLeaderboards() {
    close(m_boardLayer);
}

}  // namespace engine
