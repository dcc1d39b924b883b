#pragma once
/// Where the game makes its widgets: image buttons, on/off switches and scroll views.
///
/// One instance, owned by the engine beside the input and the assets (which must outlive it and
/// every widget). Scroll views and switches made here are advanced by update(), which the frame
/// loop calls once per frame, after the queued input has been dispatched and before the frame is
/// drawn. Widgets made here live as long as the game keeps them (in the display tree or
/// elsewhere); the registry holds them weakly.

#include "engine/widgets/button.h"
#include "engine/widgets/on_off_switch.h"
#include "engine/widgets/scroll_view.h"

#include <memory>
#include <vector>

namespace engine {

class Assets;
class Input;

class Widgets {
public:
    Widgets(Input& input, Assets& assets) : m_input(input), m_assets(assets) {}
    Widgets(const Widgets&) = delete;
    Widgets& operator=(const Widgets&) = delete;

    std::shared_ptr<Button> newButton(const ButtonOptions& options);
    std::shared_ptr<OnOffSwitch> newSwitch(const SwitchOptions& options);
    std::shared_ptr<ScrollView> newScrollView(const ScrollViewOptions& options);

    /// The frame's one call: momentum, timed scrolls and knob slides advance to `nowMs`, the frame
    /// clock. Handlers run from here (a timed scroll's onComplete) may make or drop widgets.
    void update(double nowMs);

private:
    Input& m_input;
    Assets& m_assets;
    std::vector<std::weak_ptr<ScrollView>> m_scrollViews;
    std::vector<std::weak_ptr<OnOffSwitch>> m_switches;
};

}  // namespace engine
