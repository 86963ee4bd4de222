#pragma once
// Symmetric short lists of neighbours between entries (PhysicsWorld: the moving colliders whose
// padded broad-phase boxes lie close together), so that the searches of a step read a few list
// entries instead of walking the moving tree each time.
//
// Each entry has room for kCapacity neighbours. A link that does not fit marks the entry
// incomplete: its list then holds only some of its neighbours and the owner must search the
// long way until it calls reset() for that entry again. Links are kept from both sides, so
// reset() also takes the entry out of its neighbours' lists. Nothing allocates once the
// entries exist.
#include <array>
#include <cstdint>
#include <vector>

namespace bm::physics {

class NeighbourLinks {
public:
    static constexpr int kCapacity = 16;

    // Room for entries 0..entries-1 without growing.
    void reserve(std::size_t entries) { lists_.reserve(entries); }
    // Drops every link of `entry` (from both sides), then names it `item` with an empty,
    // complete list; grows the entries to hold it.
    void reset(int32_t entry, uint32_t item);
    // Links two entries that were reset and are not linked yet; an entry never links itself.
    void link(int32_t a, int32_t b);
    // True while the list holds every neighbour linked since the entry's last reset.
    bool complete(int32_t entry) const { return list(entry).complete; }
    int count(int32_t entry) const { return list(entry).count; }
    bool linked(int32_t a, int32_t b) const;

    // Calls visit(item) for each neighbour of `entry`.
    template <class Visit>
    void forEach(int32_t entry, Visit&& visit) const {
        const List& l = list(entry);
        for (int i = 0; i < l.count; ++i) visit(list(l.partners[static_cast<std::size_t>(i)]).item);
    }

private:
    struct List {
        uint32_t item = 0;
        int count = 0;
        bool complete = true;
        std::array<int32_t, kCapacity> partners{};
    };
    List& list(int32_t entry) { return lists_[static_cast<std::size_t>(entry)]; }
    const List& list(int32_t entry) const { return lists_[static_cast<std::size_t>(entry)]; }
    void add(int32_t to, int32_t partner);
    void remove(int32_t from, int32_t partner);

    std::vector<List> lists_;
};

}  // namespace bm::physics
