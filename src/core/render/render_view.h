#pragma once
// The mapping from the world to the logical screen: 1200 × 575 pixels, y down,
// the camera's position at the centre and `orthographicSize` world units from
// the centre to the top edge.
#include "core/math/vec2.h"

namespace bm {

struct RenderView {
    static constexpr float kWidth = 1200.0f;  // logical screen pixels
    static constexpr float kHeight = 575.0f;

    Vec2 center{};                  // world units
    float orthographicSize = 5.0f;  // world units, half the screen's height

    float pixelsPerUnit() const { return kHeight / (2.0f * orthographicSize); }
    Vec2 worldToScreen(Vec2 world) const {
        const float ppu = pixelsPerUnit();
        return {kWidth * 0.5f + (world.x - center.x) * ppu, kHeight * 0.5f - (world.y - center.y) * ppu};
    }
    Vec2 screenToWorld(Vec2 screen) const {
        const float ppu = pixelsPerUnit();
        return {center.x + (screen.x - kWidth * 0.5f) / ppu, center.y - (screen.y - kHeight * 0.5f) / ppu};
    }
};

}  // namespace bm
