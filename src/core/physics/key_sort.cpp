/*
 * Sorts records by ascending key with a stable radix sort, lowest byte first, moving them back and
 * forth between the two vectors. Records with equal keys keep their order, and scratch is left
 * with leftover contents.
 */
#include "core/physics/key_sort.h"

#include <array>
#include <cstddef>
#include <utility>

namespace bm::physics {

void sortByKey(std::vector<KeyedItem>& records, std::vector<KeyedItem>& scratch) {
    constexpr int kBytes = 8;
    const std::size_t n = records.size();
    if (n < 2) return;
    // The bits in which some key differs from the first.
    uint64_t varying = 0;
    for (const KeyedItem& r : records) varying |= r.key ^ records[0].key;
    scratch.resize(n);
    std::vector<KeyedItem>* from = &records;
    std::vector<KeyedItem>* to = &scratch;
    std::array<uint32_t, 256> count;
    for (int b = 0; b < kBytes; ++b) {
        const int shift = 8 * b;
        if (((varying >> shift) & 0xffu) == 0) continue;
        count.fill(0);
        for (const KeyedItem& r : *from) ++count[(r.key >> shift) & 0xffu];
        uint32_t start = 0;
        for (uint32_t& c : count) {
            // Turns counts into start positions: sizes 2, 0, 3 become 0, 2, 2.
            uint32_t size = c;
            c = start;
            start += size;
        }
        for (const KeyedItem& r : *from) (*to)[count[(r.key >> shift) & 0xffu]++] = r;
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in scratch.
    if (from != &records) records.swap(scratch);
}

}  // namespace bm::physics
