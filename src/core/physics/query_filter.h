#pragma once
// Which colliders a query may report.
#include <cstdint>

#include "core/physics/handle.h"

namespace bm::physics {

struct QueryFilter {
    // Bit n set: colliders on layer n are reported.
    uint32_t layerMask = 0xffffffffu;
    // Triggers are reported only when asked for.
    bool hitTriggers = false;
    // Colliders of this body are never reported: a caster's rays start inside its own shapes.
    BodyId ignoreBody{};
};

}  // namespace bm::physics
