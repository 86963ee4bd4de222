#pragma once
// Turns the set of touching pairs found at each step into enter / stay / exit reports by
// comparing it with the previous step's set. Both sets are kept sorted by collider handle, so
// the comparison is one merge and the reports come out in that order, the same for the same
// inputs. A step may carry pairs over from the last one (keepIf) and add the ones it searched
// again; only the added ones need sorting. The buffers are reused from step to step and only
// grow while the pair count does.
#include <cstdint>
#include <vector>

#include "core/math/vec2.h"
#include "core/physics/contact_event.h"
#include "core/physics/handle.h"
#include "core/physics/key_sort.h"
#include "core/physics/trigger_event.h"

namespace bm::physics {

struct TrackedPair {
    ColliderId a;  // lower slot index
    ColliderId b;
    void* userA = nullptr;
    void* userB = nullptr;
    Vec2 normal{};
    Vec2 point{};
    // Contacts whose normal and point are measured only when a report needs them: `normal`
    // and `point` are not set yet, and the colliders' shapes then were their shapes relative
    // to their bodies placed at these origins.
    bool lazy = false;
    Vec2 originA{};
    Vec2 originB{};
};

// Measures a lazy pair's normal and point (and clears `lazy`): `now` when its colliders are
// still where they were when the pair was found.
class PairResolver {
public:
    virtual void resolve(TrackedPair& pair, bool now) const = 0;

protected:
    ~PairResolver() = default;
};

class PairTracker {
public:
    void reserve(std::size_t pairs);
    void beginStep() {
        current_.clear();
        kept_ = 0;
    }
    // Carries the last step's pairs that satisfy keep(pair) over into this step, in order;
    // call it first, before add().
    template <class Keep>
    void keepIf(Keep&& keep) {
        for (const TrackedPair& pair : previous_)
            if (keep(pair)) current_.push_back(pair);
        kept_ = current_.size();
    }
    void add(const TrackedPair& pair) { current_.push_back(pair); }
    // Appends the reports of this step, in pair order; for each pair an exit, an enter, or
    // (trigger reports only) a stay, and a new trigger pair gets its enter and then its stay.
    void finish(std::vector<TriggerEvent>& events);
    void finish(std::vector<ContactEvent>& events, const PairResolver& resolver);
    // Measures the lazy pairs of the last step that involve this slot, while its shape is as
    // it was; for a collider whose shape relative to its body is about to change.
    void resolvePairsOf(uint32_t slot, const PairResolver& resolver);
    std::size_t pairCount() const { return previous_.size(); }
    // The pairs found at the last step, sorted by handle.
    const std::vector<TrackedPair>& pairs() const { return previous_; }

private:
    template <class Event>
    void merge(std::vector<Event>& events, bool reportStay, const PairResolver* resolver);

    std::vector<TrackedPair> previous_;
    std::vector<TrackedPair> current_;
    // current_[0, kept_) came sorted from previous_; the rest was added in search order.
    std::size_t kept_ = 0;
    std::vector<TrackedPair> merged_;
    // The added pairs' sort keys (slot indices: their colliders are alive, so slot indices
    // order them as their handles do) and where they are in current_.
    std::vector<KeyedItem> keys_;
    std::vector<KeyedItem> sortScratch_;
};

}  // namespace bm::physics
