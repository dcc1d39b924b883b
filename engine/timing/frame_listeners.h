#pragma once
/// The per-frame event: listeners called once a frame, in the order they were added.
///
/// A listener added during a frame (by an input handler, a timer, a transition callback or another
/// listener) is first called in the next frame. A listener may remove listeners, itself included,
/// while the event is dispatched: one removed before its turn is not called. No listener is skipped
/// or called twice.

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

    /// Marks the start of a frame: listeners added from now on wait for the next one.
    void beginFrame() { m_frameStartId = m_nextId; }
    void dispatch(const FrameEvent& event);

private:
    std::vector<std::pair<std::uint64_t, std::shared_ptr<FrameCallback>>> m_listeners;  // ids ascending
    std::uint64_t m_nextId = 1;
    std::uint64_t m_frameStartId = 1;
};

}  // namespace engine
