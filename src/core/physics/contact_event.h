#pragma once
// A contact report: two solids that touch (overlap, or a gap of at most PhysicsWorld::kContactGap).
#include "core/math/vec2.h"
#include "core/physics/handle.h"
#include "core/physics/trigger_event.h"

namespace bm::physics {

struct ContactEvent {
    EventKind kind = EventKind::Enter;  // Enter or Exit; contacts have no stay reports
    ColliderId colliderA;               // the lower slot index
    ColliderId colliderB;
    void* userA = nullptr;
    void* userB = nullptr;
    // Unit normal from B toward A, and a point on B's surface; for an exit, the last ones seen.
    Vec2 normal{};
    Vec2 point{};
};

}  // namespace bm::physics
