/*
 * Keeps listeners sorted by id, so that lookups are binary searches and dispatch follows the order
 * of adding. beginFrame() must run before a frame's callbacks for its id limit to hold back new
 * listeners.
 */
#include "engine/timing/frame_listeners.h"

#include <algorithm>

namespace engine {

namespace {
// Needs ascending ids, which add() ensures by appending growing ones and erasing preserves.
template <class V>
auto findId(V& v, std::uint64_t id) {
    auto it =
        std::lower_bound(v.begin(), v.end(), id, [](const auto& e, std::uint64_t i) { return e.first < i; });
    return (it != v.end() && it->first == id) ? it : v.end();
}
}  // namespace

FrameListenerHandle FrameListeners::add(FrameCallback fn) {
    const std::uint64_t id = m_nextId++;
    m_listeners.emplace_back(id, std::make_shared<FrameCallback>(std::move(fn)));
    return FrameListenerHandle{id};
}

bool FrameListeners::remove(FrameListenerHandle handle) {
    auto it = findId(m_listeners, handle.id);
    if (it == m_listeners.end()) return false;
    m_listeners.erase(it);
    return true;
}

bool FrameListeners::contains(FrameListenerHandle handle) const {
    return findId(m_listeners, handle.id) != m_listeners.end();
}

void FrameListeners::dispatch(const FrameEvent& event) {
    // Works from a copy of the ids, since a callback may add or remove listeners and so invalidate
    // iterators into m_listeners. With m_frameStartId at 4, ids 1 to 3 run and 4 waits.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_listeners.size());
    for (const auto& l : m_listeners) {
        if (l.first < m_frameStartId) ids.push_back(l.first);
    }
    for (std::uint64_t id : ids) {
        auto it = findId(m_listeners, id);
        if (it == m_listeners.end()) continue;
        auto fn = it->second;  // alive through a listener that removes itself
        (*fn)(event);
    }
}

}  // namespace engine
