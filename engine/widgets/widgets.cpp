/*
 * Makes the widgets around the shared input and keeps weak references to switches and scroll
 * views, so that update() can advance them frame by frame. Buttons are not registered: nothing
 * here advances them.
 */
#include "engine/widgets/widgets.h"

namespace engine {

std::shared_ptr<Button> Widgets::newButton(const ButtonOptions& options) {
    return std::make_shared<Button>(m_input, m_assets, options);
}

std::shared_ptr<OnOffSwitch> Widgets::newSwitch(const SwitchOptions& options) {
    auto s = std::make_shared<OnOffSwitch>(m_input, options);
    m_switches.push_back(s);
    return s;
}

std::shared_ptr<ScrollView> Widgets::newScrollView(const ScrollViewOptions& options) {
    auto v = std::make_shared<ScrollView>(m_input, options);
    m_scrollViews.push_back(v);
    return v;
}

void Widgets::update(double nowMs) {
    std::erase_if(m_scrollViews, [](auto& w) { return w.expired(); });
    std::erase_if(m_switches, [](auto& w) { return w.expired(); });
    // Copies: a callback may make new widgets while these run; those start next frame.
    const auto views = m_scrollViews;
    const auto switches = m_switches;
    for (const auto& w : views) {
        // The lock keeps the widget alive through its own update, even if a callback drops the
        // last outside reference; one dropped earlier in the loop is skipped.
        if (auto v = w.lock()) v->update(nowMs);
    }
    for (const auto& w : switches) {
        if (auto s = w.lock()) s->update(nowMs);
    }
}

}  // namespace engine
