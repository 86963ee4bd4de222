#pragma once
// Sorts (key, item) records by key, stably, with a byte-wise radix sort: the pair searches of
// a step add their pairs in no useful order, and a comparison sort of those keys mispredicts a
// branch at nearly every comparison. Only the bytes in which some keys differ get a pass, so
// keys built from small slot indices cost two to four passes. Nothing allocates once `scratch`
// has room for the records.
#include <cstdint>
#include <vector>

namespace bm::physics {

struct KeyedItem {
    uint64_t key = 0;
    uint32_t item = 0;
};

// Sorts `records` by key; equal keys keep their order. `scratch` is a buffer of any content.
void sortByKey(std::vector<KeyedItem>& records, std::vector<KeyedItem>& scratch);

}  // namespace bm::physics
