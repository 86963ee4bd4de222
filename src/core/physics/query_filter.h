#pragma once
// Which colliders a query may report.
#include <cstdint>

namespace bm::physics {

struct QueryFilter {
    // Bit n set: colliders on layer n are reported.
    uint32_t layerMask = 0xffffffffu;
    // Triggers are reported only when asked for.
    bool hitTriggers = false;
};

}  // namespace bm::physics
