#pragma once
/// The stage: the root of the display tree, in three layers drawn bottom to top: scene views,
/// overlays (with the modal blocker of an open overlay), and a top layer for the engine's own
/// dialogs (alerts, ad cards), which stands above everything the game shows.

#include <memory>

#include "engine/display/content_area.h"
#include "engine/display/display_object.h"

namespace engine {

class Stage {
public:
    /// The content area in content pixels (landscape).
    static constexpr double kContentWidth = engine::kContentWidth;
    static constexpr double kContentHeight = engine::kContentHeight;

    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Group& root() { return *m_root; }
    const Group& root() const { return *m_root; }
    Group& scenes() { return *m_scenes; }
    Group& overlays() { return *m_overlays; }
    Group& top() { return *m_top; }

private:
    std::shared_ptr<Group> m_root, m_scenes, m_overlays, m_top;
};

}  // namespace engine
