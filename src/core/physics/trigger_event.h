#pragma once
// A trigger report: a pair in which at least one collider is a trigger.
#include <cstdint>

#include "core/physics/handle.h"

namespace bm::physics {

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct TriggerEvent {
    EventKind kind = EventKind::Enter;
    // colliderA has the lower slot index. The user pointers are the ones given when the
    // colliders were created, kept so an exit can be dispatched after a collider is destroyed.
    ColliderId colliderA;
    ColliderId colliderB;
    void* userA = nullptr;
    void* userB = nullptr;
};

}  // namespace bm::physics
