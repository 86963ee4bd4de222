/*
 * Turns the pairs gathered in a step into Enter, Stay and Exit events by comparing them with the
 * pairs of the step before. merge brings current_ into the order of before(), walks it alongside
 * previous_, and swaps the two so the finished step becomes the next one's reference. After that
 * current_ holds the older pairs, not an empty list.
 */
#include "core/physics/pair_tracker.h"

#include <algorithm>

namespace bm::physics {

namespace {

bool before(const TrackedPair& x, const TrackedPair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }

void fill(TriggerEvent& event, EventKind kind, const TrackedPair& pair) {
    event = {kind, pair.a, pair.b, pair.userA, pair.userB};
}

void fill(ContactEvent& event, EventKind kind, const TrackedPair& pair) {
    event = {kind, pair.a, pair.b, pair.userA, pair.userB, pair.normal, pair.point};
}

}  // namespace

void PairTracker::reserve(std::size_t pairs) {
    previous_.reserve(pairs);
    current_.reserve(pairs);
    merged_.reserve(pairs);
}

// The first kept_ pairs of current_ must already be in order; only those behind them are sorted
// here.
template <class Event>
void PairTracker::merge(std::vector<Event>& events, bool reportStay, const PairResolver* resolver) {
    // The buffers trade places from step to step, so they grow together: no step meets a
    // smaller one than an earlier step filled.
    std::size_t room = std::max({previous_.capacity(), current_.capacity(), merged_.capacity()});
    previous_.reserve(room);
    current_.reserve(room);
    merged_.reserve(room);
    keys_.reserve(room);
    sortScratch_.reserve(room);
    if (kept_ < current_.size()) {
        keys_.clear();
        for (std::size_t i = kept_; i < current_.size(); ++i) {
            const TrackedPair& p = current_[i];
            // a's index fills the high half, so it decides first: (1, 9) sorts before (2, 0).
            keys_.push_back({static_cast<uint64_t>(p.a.index) << 32 | p.b.index, static_cast<uint32_t>(i)});
        }
        sortByKey(keys_, sortScratch_);
        // The kept pairs and the sorted added ones, merged.
        merged_.clear();
        std::size_t k = 0;
        for (const KeyedItem& key : keys_) {
            const TrackedPair& p = current_[key.item];
            while (k < kept_ && before(current_[k], p)) merged_.push_back(current_[k++]);
            merged_.push_back(p);
        }
        while (k < kept_) merged_.push_back(current_[k++]);
        current_.swap(merged_);
    }
    // Of equal neighbours the first survives. The merge above puts an added pair ahead of an equal
    // kept one, so the added record wins.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const TrackedPair& x, const TrackedPair& y) { return x.a == y.a && x.b == y.b; }),
                   current_.end());
    auto emit = [&](EventKind kind, TrackedPair& pair) {
        // Must come before fill, which copies the pair's fields into the event.
        if (pair.lazy && resolver) resolver->resolve(pair, kind != EventKind::Exit);
        events.emplace_back();
        fill(events.back(), kind, pair);
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // Both lists are in order, so a smaller previous pair cannot turn up later in current_.
        // Previous (1,2), (1,4) against current (1,4), (2,3) gives an Exit, a match and an Enter.
        if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
            emit(EventKind::Exit, previous_[i++]);
        } else if (i == previous_.size() || before(current_[j], previous_[i])) {
            // A trigger pair that begins overlapping stays from its first step on: enter, then
            // stay, so an overlap that lasts one step still gets its stay.
            emit(EventKind::Enter, current_[j]);
            if (reportStay) emit(EventKind::Stay, current_[j]);
            ++j;
        } else {
            if (reportStay) emit(EventKind::Stay, current_[j]);
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
}

void PairTracker::finish(std::vector<TriggerEvent>& events) { merge(events, true, nullptr); }
void PairTracker::finish(std::vector<ContactEvent>& events, const PairResolver& resolver) {
    merge(events, false, &resolver);
}

// Between steps previous_ holds the last finished step's pairs. They are resolved with false, as
// for an Exit.
void PairTracker::resolvePairsOf(uint32_t slot, const PairResolver& resolver) {
    for (TrackedPair& pair : previous_)
        if (pair.lazy && (pair.a.index == slot || pair.b.index == slot)) resolver.resolve(pair, false);
}

}  // namespace bm::physics
