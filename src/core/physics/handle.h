#pragma once
// Handles to the bodies and colliders of a PhysicsWorld: a slot index plus the slot's
// generation, which changes whenever the slot is reused. A default handle is null; a handle
// whose target was destroyed stays non-null but PhysicsWorld::contains() reports it gone.
#include <compare>
#include <cstdint>
#include <limits>

namespace bm::physics {

template <class Tag>
struct Handle {
    static constexpr uint32_t kNoIndex = std::numeric_limits<uint32_t>::max();

    uint32_t index = kNoIndex;
    uint32_t generation = 0;

    constexpr bool isValid() const { return index != kNoIndex; }
    constexpr explicit operator bool() const { return isValid(); }
    constexpr bool operator==(const Handle&) const = default;
    constexpr auto operator<=>(const Handle&) const = default;
};

struct BodyTag;
struct ColliderTag;
using BodyId = Handle<BodyTag>;
using ColliderId = Handle<ColliderTag>;

}  // namespace bm::physics
