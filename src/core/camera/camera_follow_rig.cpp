/*
 * Moves the rig's object after its target and keeps a second follow position for the picture. In
 * lateUpdate() both go through followed(), which applies deadzone, damping and bounds: follow_
 * chases the target's real position and places the object, drawnFollow_ chases its drawn position
 * and only feeds drawOffset(). The shake is added to the object last and stays out of both. The
 * last two offsets are stored with their frame number, from which shownOffset() blends.
 */
#include "core/camera/camera_follow_rig.h"

#include <algorithm>
#include <cmath>

#include "core/camera/camera.h"
#include "core/engine/engine.h"
#include "core/settings/user_settings_system.h"

namespace bm {

namespace {

// ln(0.01): the residual left after one damping time.
constexpr float kLogResidual = -4.6051702f;

// Pulls towards the near edge of the deadzone, not the goal itself. From 0 to goal 10 with
// deadzone 2 the edge is at 9; with damping 1, one second keeps 0.01 of the distance and gives
// 8.91.
float followAxis(float current, float goal, float deadzone, float damping, float seconds) {
    float delta = goal - current;
    float half = 0.5f * std::fabs(deadzone);
    if (std::fabs(delta) <= half) return current;
    float desired = goal - std::copysign(half, delta);
    if (damping <= 0.0f) return desired;
    // The exponents of successive steps add up, so two steps of half the time leave the same
    // residual as one full step towards a fixed goal. Zero damping has returned above, before this
    // division.
    float keep = std::exp(kLogResidual * seconds / damping);
    return desired + (current - desired) * keep;
}

}  // namespace

void CameraFollowRig::reflect(ClassBuilder<CameraFollowRig>& c) {
    c.field("target", &CameraFollowRig::target);
    c.field("offset", &CameraFollowRig::offset);
    c.field("damping", &CameraFollowRig::damping);
    c.field("deadzone", &CameraFollowRig::deadzone);
    c.field("useBounds", &CameraFollowRig::useBounds);
    c.field("boundsMin", &CameraFollowRig::boundsMin);
    c.field("boundsMax", &CameraFollowRig::boundsMax);
    c.field("noise", &CameraFollowRig::noise);
}

Vec2 CameraFollowRig::bounded(Vec2 position) const {
    if (!useBounds) return position;
    const Camera* camera = gameObject().getComponentInChildren<Camera>();
    const Vec2 half = camera ? camera->viewSize() * 0.5f : Vec2{};
    auto axis = [](float p, float lo, float hi, float halfView) {
        // Also keeps the limits of std::clamp in order, which it requires. A box from 0 to 6 with
        // a half view of 5 would give limits 5 and 1; it returns the centre, 3, instead.
        if (hi - lo <= 2.0f * halfView) return 0.5f * (lo + hi);
        return std::clamp(p, lo + halfView, hi - halfView);
    };
    return {axis(position.x, boundsMin.x, boundsMax.x, half.x), axis(position.y, boundsMin.y, boundsMax.y, half.y)};
}

float CameraFollowRig::shakeStrength() const {
    const auto* settings = engine().system<UserSettingsSystem>();
    return settings ? settings->shakeStrength() : 1.0f;
}

void CameraFollowRig::snapToTarget() {
    if (GameObject* t = target.get()) {
        // Skips deadzone and damping but still obeys the bounds. Without a target nothing changes,
        // so the first frame that has one still snaps.
        follow_ = bounded(t->transform().position() + offset);
        drawnFollow_ = bounded(engine().drawnPosition(*t) + offset);
        snapped_ = true;
        // A jump of the view: shown at once, not swept from where it was.
        offsetFrame_ = 0;
        engine().motion().snap(gameObject());
    }
}

Vec2 CameraFollowRig::shownOffset(uint64_t frame, float fraction) const {
    if (offsetFrame_ != frame || fraction >= 1.0f) return drawOffset();
    return offsetPrevious_ + (offsetLatest_ - offsetPrevious_) * fraction;
}

Vec2 CameraFollowRig::followed(Vec2 from, Vec2 targetPosition, float seconds) const {
    const Vec2 goal = targetPosition + offset;
    return bounded({followAxis(from.x, goal.x, deadzone.x, damping.x, seconds),
                    followAxis(from.y, goal.y, deadzone.y, damping.y, seconds)});
}

void CameraFollowRig::lateUpdate() {
    const float seconds = engine().clock().deltaTime();
    if (GameObject* t = target.get()) {
        if (!snapped_) {
            snapToTarget();
        } else {
            follow_ = followed(follow_, t->transform().position(), seconds);
            drawnFollow_ = followed(drawnFollow_, engine().drawnPosition(*t), seconds);
        }
    } else {
        // Without a target the object stays where others put it; only the shake is added.
        follow_ = transform().position() - shake_;
        // Equal follow positions make drawOffset() zero while there is no target.
        drawnFollow_ = follow_;
    }
    phase_ += static_cast<double>(seconds) * noise.frequency * noise.frequencyGain;
    // Replaced only now, because the branch without a target subtracts the previous frame's shake
    // to recover the unshaken position.
    shake_ = noise.offsetAt(phase_) * shakeStrength();
    transform().setPosition(follow_ + shake_);
    const uint64_t frame = engine().clock().frameCount();
    // The stored offset counts as the previous one only if the rig ran in the frame directly
    // before. Otherwise both ends get the same value and nothing is swept. It must be read before
    // offsetLatest_ is overwritten.
    offsetPrevious_ = offsetFrame_ != 0 && offsetFrame_ + 1 == frame ? offsetLatest_ : drawOffset();
    offsetLatest_ = drawOffset();
    offsetFrame_ = frame;
}

}  // namespace bm
