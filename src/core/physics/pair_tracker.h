#pragma once
// Turns the set of touching pairs found at each step into enter / stay / exit reports by
// comparing it with the previous step's set. Both sets are kept sorted by collider handle, so
// the comparison is one merge and the reports come out in that order, the same for the same
// inputs. The buffers are reused from step to step and only grow while the pair count does.
#include <vector>

#include "core/math/vec2.h"
#include "core/physics/contact_event.h"
#include "core/physics/handle.h"
#include "core/physics/trigger_event.h"

namespace bm::physics {

struct TrackedPair {
    ColliderId a;  // lower slot index
    ColliderId b;
    void* userA = nullptr;
    void* userB = nullptr;
    Vec2 normal{};
    Vec2 point{};
};

class PairTracker {
public:
    void reserve(std::size_t pairs);
    void beginStep() { current_.clear(); }
    void add(const TrackedPair& pair) { current_.push_back(pair); }
    // Appends the reports of this step, in pair order; for each pair an exit, an enter, or
    // (trigger reports only) a stay, and a new trigger pair gets its enter and then its stay.
    void finish(std::vector<TriggerEvent>& events);
    void finish(std::vector<ContactEvent>& events);
    std::size_t pairCount() const { return previous_.size(); }
    // The pairs found at the last step, sorted by handle.
    const std::vector<TrackedPair>& pairs() const { return previous_; }

private:
    template <class Event>
    void merge(std::vector<Event>& events, bool reportStay);

    std::vector<TrackedPair> previous_;
    std::vector<TrackedPair> current_;
};

}  // namespace bm::physics
