#pragma once
/// Timed property transitions of display objects, advanced in the transition phase of the frame.
///
/// A transition starts `delayMs` after the call (by the clock) and runs `timeMs` per iteration; its
/// progress follows the clock, so it ends on the first frame at or after its end time. `to` takes
/// its start values when it starts; `from` sets the given values at once and runs from them back to
/// the object's values at the call. Every iteration restarts from the start values.
///
/// A transition holds its object weakly: when the object is destroyed or is no longer under the
/// stage (removed, or its group removed), the transition ends silently, with no callback. Callbacks
/// may start and cancel transitions; transitions started while the phase runs advance from the next
/// frame. The engine's own scene effects do not use this module, so cancelAll() leaves them alone.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/timing/clock.h"
#include "engine/timing/easing.h"
#include "engine/timing/handle.h"

namespace engine {

using TransitionHandle = Handle<struct TransitionTag>;

struct PropValue {
    Prop prop;
    double value;
};

struct TransitionOptions {
    double timeMs = 500;  ///< per iteration
    double delayMs = 0;
    Easing easing = Easing::Linear;
    int iterations = 1;  ///< 0 or -1: for ever
    /// Called with the object when the delay has passed, before the first change.
    std::function<void(DisplayObject&)> onStart;
    /// Called with the object after the last iteration has set the final values; not on cancel.
    std::function<void(DisplayObject&)> onComplete;
};

class Transitions {
public:
    /// `stageRoot`: an object is animated only while it is under this root.
    Transitions(const Clock& clock, const DisplayObject& stageRoot) : m_clock(clock), m_root(stageRoot) {}

    TransitionHandle to(const std::shared_ptr<DisplayObject>& object, std::vector<PropValue> targets,
                        TransitionOptions options = {});
    /// Sets `starts` on the object now; animates back to its present values.
    TransitionHandle from(const std::shared_ptr<DisplayObject>& object, std::vector<PropValue> starts,
                          TransitionOptions options = {});
    /// The same for an object reached by reference; an object not owned by a shared_ptr gets none.
    TransitionHandle to(DisplayObject& object, std::vector<PropValue> targets,
                        TransitionOptions options = {});
    TransitionHandle from(DisplayObject& object, std::vector<PropValue> starts,
                          TransitionOptions options = {});

    /// Stops a transition where it is; returns false when it had already ended.
    bool cancel(TransitionHandle handle);
    /// Stops every transition of the object (delayed ones included); returns how many.
    int cancelAll(const DisplayObject& object);
    /// Stops every transition (delayed ones included); returns how many.
    int cancelAll();

    bool isRunning(TransitionHandle handle) const { return m_entries.count(handle.id) != 0; }
    std::size_t count() const { return m_entries.size(); }

    /// The transition phase of a frame at time `nowMs`; only the frame loop calls this.
    void advance(double nowMs);

private:
    struct Entry {
        std::weak_ptr<DisplayObject> object;
        const DisplayObject* identity = nullptr;  // for cancelAll(object), also after expiry
        std::vector<Prop> props;
        std::vector<double> starts, targets;
        bool startsKnown = false;  // `from` knows them at the call, `to` when it starts
        bool started = false;
        double startMs = 0;
        TransitionOptions options;
    };

    TransitionHandle add(const std::shared_ptr<DisplayObject>& object, std::vector<PropValue> values,
                         TransitionOptions options, bool isFrom);
    bool onStage(const DisplayObject& object) const;
    /// Advances one entry; false when it has ended (and was erased).
    void step(std::uint64_t id, double nowMs);

    const Clock& m_clock;
    const DisplayObject& m_root;
    std::map<std::uint64_t, Entry> m_entries;  // ordered by id: creation order
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
