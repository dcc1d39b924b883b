#pragma once
/// Typed handles for things the engine schedules (timers, transitions, listeners). A default handle
/// names nothing; ids are never reused within one engine, so a stale handle is simply not found.

#include <cstdint>

namespace engine {

template <class Tag>
struct Handle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Handle, Handle) = default;
};

}  // namespace engine
