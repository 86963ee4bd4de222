#pragma once
// Moves its own object (the camera, or the parent of one) after a target in
// the late tick, so it sees where everything ended up this frame.
//
//   goal   = target position + `offset`
//   The target may wander inside a `deadzone` box (world units, centred on
//   the follow position) without moving it; past the box the follow position
//   is pulled so the goal lies on the box's edge.
//   Damping: each axis closes all but 1 % of the remaining distance in
//   `damping` seconds of scaled time, the same at any frame rate; 0 follows
//   at once. The first frame with a target places the rig on it at once.
//   Bounds: with `useBounds` the follow position is kept where the view of the
//   rig's Camera (on its object or a child) stays inside the box from
//   `boundsMin` to `boundsMax` (world units), so a level never shows what lies
//   past its ends; a box smaller than the view centres the view on it.
//   The object ends at the follow position plus the noise channel's shake,
//   scaled by the player's screen-shake setting (UserSettingsSystem): the
//   noise gains stay as the game set them, only the shown wobble shrinks.
//   Without a target the rig leaves the object where it is and only shakes it.
//   For the picture the rig also follows, in the same way, where its target is
//   drawn (between two physics steps, MotionInterpolator); the camera is drawn
//   from there, so a followed body moves smoothly on screen at any frame rate.
//   The object itself, which the game sees, follows the target's real position.
//   That difference is kept for the last two game frames too, so the picture can
//   be shown between them (FrameInterpolator).
#include "core/camera/noise_channel.h"
#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class CameraFollowRig : public Component {
public:
    static void reflect(ClassBuilder<CameraFollowRig>& c);

    Ref<GameObject> target;
    Vec2 offset{};             // world units
    Vec2 damping{1.0f, 1.0f};  // seconds per axis
    Vec2 deadzone{};           // world units, width and height
    bool useBounds = false;
    Vec2 boundsMin{};  // world units, lower left corner of what the view may show
    Vec2 boundsMax{};  // world units, upper right corner
    NoiseChannel noise;

    void lateUpdate() override;

    // Puts the follow position on the goal at once (after a teleport of the target).
    void snapToTarget();
    // Where the rig follows to, without the shake.
    Vec2 followPosition() const { return follow_; }
    Vec2 shakeOffset() const { return shake_; }
    // From where the object is to where the camera is drawn (world units).
    Vec2 drawOffset() const { return drawnFollow_ - follow_; }
    // The same `fraction` (0..1) of the way from the frame before to game frame `frame`,
    // the latest; the offset as it is now when the rig did not follow in that frame.
    Vec2 shownOffset(uint64_t frame, float fraction) const;
    // The share of the noise that is shown, 0..1: the player's screen-shake setting.
    float shakeStrength() const;

private:
    // The follow position moved inside the bounds, for a view of `viewSize` world units.
    Vec2 bounded(Vec2 position) const;
    // One frame of following from `from` after a target at `targetPosition`.
    Vec2 followed(Vec2 from, Vec2 targetPosition, float seconds) const;

    Vec2 follow_{};
    Vec2 drawnFollow_{};  // the follow position for the target's drawn position
    Vec2 shake_{};
    double phase_ = 0.0;  // noise cycles
    Vec2 offsetPrevious_{};  // drawOffset() at the end of the frame before offsetFrame_
    Vec2 offsetLatest_{};    // and at the end of that frame
    uint64_t offsetFrame_ = 0;
    bool snapped_ = false;
};

}  // namespace bm
