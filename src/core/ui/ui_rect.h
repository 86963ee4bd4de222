#pragma once
// A rectangle on the screen in pixels: (x, y) is the top-left corner, y grows
// downwards (as pointer positions do).
#include "core/math/vec2.h"

namespace bm {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Left and top edges belong to the rectangle, right and bottom ones to the next.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr Vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace bm
