#pragma once
// A crosshair at the mouse while the game hides the system pointer (every level
// does, when the player is made) and the player aims with the mouse: the gun and
// the spell fire at the pointer, which would otherwise be invisible. It shows
// once the mouse moves or clicks in the window and goes when a finger touches
// the screen (touch aims where it taps) or the pointer leaves the window.
// Positions are logical screen pixels (1200 × 575, y down).
#include "core/math/vec2.h"

namespace bm {

class RenderList;

class Crosshair {
public:
    // Half the crosshair's width (pixels) and the gap left open around the point.
    static constexpr float kReach = 10.0f;
    static constexpr float kGap = 3.0f;

    void mouseAt(Vec2 point);
    void touched() { aiming_ = false; }
    void left() { aiming_ = false; }

    bool shown(bool pointerHidden) const { return aiming_ && pointerHidden; }
    Vec2 point() const { return point_; }
    // Adds the crosshair to the overlay when shown: four arms, light on a dark outline.
    void draw(RenderList& list, bool pointerHidden) const;

private:
    Vec2 point_{};
    bool aiming_ = false;
};

}  // namespace bm
