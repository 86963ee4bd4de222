#pragma once
// Which colliders a body sweep reports. The default reports every collider on
// every layer except trigger areas.
#include <cstdint>

namespace bm {

struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    uint32_t layerMask = 0xffffffffu;

    void setLayerMask(uint32_t mask) {
        layerMask = mask;
        useLayerMask = true;
    }
};

}  // namespace bm
