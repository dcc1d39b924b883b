#pragma once
/// The per-frame event: listeners called once a frame, in the order they were added.
///
/// A listener may add or remove listeners, itself included, while the event is dispatched: one
/// removed before its turn is not called; one added during the dispatch is first called in the
/// next frame. No listener is skipped or called twice.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/timing/handle.h"

namespace engine {

using FrameListenerHandle = Handle<struct FrameListenerTag>;

struct FrameEvent {
    double timeMs = 0;        ///< the clock at this frame
    std::uint64_t frame = 0;  ///< the frame number, 1 for the first
};

using FrameCallback = std::function<void(const FrameEvent&)>;

class FrameListeners {
public:
    FrameListenerHandle add(FrameCallback fn);
    /// Returns false when the listener was not registered (any more).
    bool remove(FrameListenerHandle handle);
    bool contains(FrameListenerHandle handle) const;
    std::size_t size() const { return m_listeners.size(); }

    void dispatch(const FrameEvent& event);

private:
    std::vector<std::pair<std::uint64_t, std::shared_ptr<FrameCallback>>> m_listeners;  // ids ascending
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
