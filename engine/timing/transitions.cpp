/*
 * Moves properties of display objects from start values to target values by the clock. The public
 * starters all funnel into add(), which files an entry under a rising id; advance() then steps the
 * entries through delay, start, iterations and end. A transition lives only as its entry in
 * m_entries, so erasing the entry is all it takes to stop it. Callbacks may erase entries too,
 * which is why step() works from an id and looks the entry up again after onStart.
 */
#include "engine/timing/transitions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
double interpolate(double start, double target, double fraction) {
    // Exact at the ends: a finished transition leaves the target itself, not a rounded neighbour.
    if (fraction == 1) return target;
    if (fraction == 0) return start;
    // The fraction is not clamped here, so a value outside 0 to 1 runs past the ends: from 10 to
    // 30, 0.25 gives 15 and 1.1 gives 32.
    return start + (target - start) * fraction;
}
}  // namespace

TransitionHandle Transitions::add(const std::shared_ptr<DisplayObject>& object, std::vector<PropValue> values,
                                  TransitionOptions options, bool isFrom) {
    if (!object) return {};
    Entry e;
    e.object = object;
    e.identity = object.get();
    // delayMs has to be read before the options are moved into the entry on the next line.
    e.startMs = m_clock.nowMs() + options.delayMs;
    e.options = std::move(options);
    for (const PropValue& v : values) {
        e.props.push_back(v.prop);
        if (isFrom) {
            e.starts.push_back(v.value);
            // All present values are read in this loop before the loop below sets any, so setting
            // one property cannot disturb the target recorded for another.
            e.targets.push_back(object->get(v.prop));
        } else {
            e.targets.push_back(v.value);
        }
    }
    if (isFrom) {
        e.startsKnown = true;
        for (const PropValue& v : values) object->set(v.prop, v.value);
    }
    // Ids only count up and are not reused, so an old handle cannot cancel a later transition.
    const std::uint64_t id = m_nextId++;
    m_entries.emplace(id, std::move(e));
    return TransitionHandle{id};
}

TransitionHandle Transitions::to(const std::shared_ptr<DisplayObject>& object, std::vector<PropValue> targets,
                                 TransitionOptions options) {
    return add(object, std::move(targets), std::move(options), false);
}

TransitionHandle Transitions::from(const std::shared_ptr<DisplayObject>& object,
                                   std::vector<PropValue> starts, TransitionOptions options) {
    return add(object, std::move(starts), std::move(options), true);
}

TransitionHandle Transitions::to(DisplayObject& object, std::vector<PropValue> targets,
                                 TransitionOptions options) {
    return add(object.weak_from_this().lock(), std::move(targets), std::move(options), false);
}

TransitionHandle Transitions::from(DisplayObject& object, std::vector<PropValue> starts,
                                   TransitionOptions options) {
    return add(object.weak_from_this().lock(), std::move(starts), std::move(options), true);
}

bool Transitions::cancel(TransitionHandle handle) {
    return m_entries.erase(handle.id) != 0;
}

int Transitions::cancelAll(const DisplayObject& object) {
    // Compares addresses only and never follows the pointer, so entries whose object has already
    // gone need no special case.
    const auto n = std::erase_if(m_entries, [&](const auto& kv) { return kv.second.identity == &object; });
    return static_cast<int>(n);
}

int Transitions::cancelAll() {
    const int n = static_cast<int>(m_entries.size());
    m_entries.clear();
    return n;
}

bool Transitions::onStage(const DisplayObject& object) const {
    // The walk starts at the object itself, so the root counts as on stage.
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (o == &m_root) return true;
    }
    return false;
}

void Transitions::advance(double nowMs) {
    const std::uint64_t limit = m_nextId;
    // The ids are copied first because callbacks may add or erase entries while the loop runs;
    // entries they add are not in the list and wait for the next call.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_entries.size());
    for (const auto& kv : m_entries) {
        if (kv.first < limit) ids.push_back(kv.first);
    }
    for (std::uint64_t id : ids) step(id, nowMs);
}

void Transitions::step(std::uint64_t id, double nowMs) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return;  // cancelled by an earlier callback of this phase
    auto object = it->second.object.lock();
    if (!object || !onStage(*object)) {
        m_entries.erase(it);
        return;
    }
    {
        Entry& e = it->second;
        if (!e.started) {
            if (!Clock::reached(e.startMs, nowMs)) return;
            e.started = true;
            if (!e.startsKnown) {
                // Start values are taken before onStart runs, so what that callback does to these
                // properties does not shift the starting point.
                for (Prop p : e.props) e.starts.push_back(object->get(p));
                e.startsKnown = true;
            }
            if (e.options.onStart) {
                // A copy is called, since the callback may cancel this transition and so destroy
                // the entry that holds the function.
                auto onStart = e.options.onStart;
                onStart(*object);
                it = m_entries.find(id);
                if (it == m_entries.end() || !onStage(*object)) {
                    if (it != m_entries.end()) m_entries.erase(it);
                    return;
                }
            }
        }
    }
    Entry& e = it->second;
    const double timeMs = e.options.timeMs;
    // Measured from the planned start, not from the frame that noticed it, so a late frame catches
    // up and may even start and finish the transition in one step.
    const double elapsed = nowMs - e.startMs;
    const bool forever = e.options.iterations <= 0;
    // Counts whole iterations passed, with a tolerance for frames that land a hair early. With
    // timeMs 500 and 2 iterations, 750 ms gives done = 1 and, below, p = 0.5; 1000 ms gives done =
    // 2 and ends it. A zero timeMs counts a finite transition as finished at once.
    double done = timeMs > 0 ? std::floor((elapsed + Clock::kToleranceMs) / timeMs) : e.options.iterations;
    if (!forever && done >= e.options.iterations) {
        const double f = ease(e.options.easing, 1);
        for (std::size_t i = 0; i < e.props.size(); ++i)
            object->set(e.props[i], interpolate(e.starts[i], e.targets[i], f));
        // The callback is moved out and the entry erased before the call, so inside it the
        // transition no longer counts as running.
        auto onComplete = std::move(e.options.onComplete);
        m_entries.erase(it);
        if (onComplete) onComplete(*object);
        return;
    }
    if (timeMs <= 0) done = 0;  // a zero-length endless transition stays at its start
    // The tolerance can round done up just before an iteration's end, which makes the remainder
    // slightly negative; the clamp turns that into 0.
    const double p = timeMs > 0 ? std::clamp((elapsed - done * timeMs) / timeMs, 0.0, 1.0) : 0.0;
    const double f = ease(e.options.easing, p);
    for (std::size_t i = 0; i < e.props.size(); ++i)
        object->set(e.props[i], interpolate(e.starts[i], e.targets[i], f));
}

}  // namespace engine
