/*
 * Keeps a short, unordered partner list per entry. link writes both sides, and they mirror each
 * other until a full list drops a partner that still holds it; reset clears both sides before an
 * entry is used again.
 */
#include "core/physics/neighbour_links.h"

namespace bm::physics {

void NeighbourLinks::reset(int32_t entry, uint32_t item) {
    // Grows before `l` is taken, as a resize may move the lists and leave the reference dangling.
    if (static_cast<std::size_t>(entry) >= lists_.size()) lists_.resize(static_cast<std::size_t>(entry) + 1);
    List& l = list(entry);
    for (int i = 0; i < l.count; ++i) remove(l.partners[static_cast<std::size_t>(i)], entry);
    // An incomplete entry's neighbours may hold it without it holding them.
    if (!l.complete) {
        for (std::size_t other = 0; other < lists_.size(); ++other)
            if (static_cast<int32_t>(other) != entry) remove(static_cast<int32_t>(other), entry);
    }
    l.item = item;
    l.count = 0;
    l.complete = true;
}

void NeighbourLinks::link(int32_t a, int32_t b) {
    if (a == b) return;
    add(a, b);
    add(b, a);
}

bool NeighbourLinks::linked(int32_t a, int32_t b) const {
    const List& l = list(a);
    for (int i = 0; i < l.count; ++i)
        if (l.partners[static_cast<std::size_t>(i)] == b) return true;
    return false;
}

void NeighbourLinks::add(int32_t to, int32_t partner) {
    List& l = list(to);
    if (l.count == kCapacity) {
        // A slot freed later does not bring the dropped partner back, so only reset makes the list
        // complete again.
        l.complete = false;
        return;
    }
    l.partners[static_cast<std::size_t>(l.count++)] = partner;
}

void NeighbourLinks::remove(int32_t from, int32_t partner) {
    List& l = list(from);
    for (int i = 0; i < l.count; ++i) {
        if (l.partners[static_cast<std::size_t>(i)] != partner) continue;
        // The last partner fills the hole.
        l.partners[static_cast<std::size_t>(i)] = l.partners[static_cast<std::size_t>(--l.count)];
        return;
    }
}

}  // namespace bm::physics
