#pragma once
// Axis-aligned box in world units, used by the broad phase and for quick rejections.
#include <algorithm>

#include "core/math/vec2.h"

namespace bm::physics {

struct Aabb {
    Vec2 min{};
    Vec2 max{};

    constexpr bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
    constexpr bool containsPoint(Vec2 p) const { return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y; }
    Aabb merged(const Aabb& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    constexpr Aabb expanded(float margin) const {
        return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}};
    }
    constexpr Aabb translated(Vec2 d) const { return {min + d, max + d}; }
    // The box covering this one moved anywhere along d.
    Aabb swept(Vec2 d) const { return merged(translated(d)); }
    constexpr float perimeter() const { return 2.0f * ((max.x - min.x) + (max.y - min.y)); }
};

}  // namespace bm::physics
