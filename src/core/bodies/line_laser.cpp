/*
 * Casts a ray at each physics step while on, and decides from the collider hit and the clock
 * whether to call the handlers. The target and the time of the next hit carry over between steps;
 * switching off, disabling or missing forgets the target, so the next hit counts as new and is
 * raised at once.
 */
#include "core/bodies/line_laser.h"

#include "core/bodies/collider_2d.h"
#include "core/bodies/line_laser_watch.h"
#include "core/bodies/physics_2d.h"
#include "core/engine/engine.h"

namespace bm {

void LineLaser::reflect(ClassBuilder<LineLaser>& c) {
    c.field("direction", &LineLaser::direction);
    c.field("maxDistance", &LineLaser::maxDistance);
    c.field("layerMask", &LineLaser::layerMask);
    c.field("hitTriggers", &LineLaser::hitTriggers);
    c.field("hitInterval", &LineLaser::hitInterval);
    c.property("isOn", &LineLaser::isOn, &LineLaser::SetOn);
    c.operation("SetOn", &LineLaser::SetOn);
    c.operation("TurnOn", &LineLaser::TurnOn);
    c.operation("TurnOff", &LineLaser::TurnOff);
}

void LineLaser::SetOn(bool on) {
    const bool cameOn = on && !on_;
    on_ = on;
    if (!on) {
        restingOn_ = nullptr;
        lastHit_ = {};
    }
    // Calling SetOn(true) on a laser that is already on tells nobody again. If the laser is
    // inactive now, onEnable() tells the watch once it wakes.
    if (cameOn && isActiveAndEnabled()) tellWatch();
}

void LineLaser::tellWatch() {
    if (auto* watch = engine().system<LineLaserWatch>()) watch->cameOn(*this);
}

LineLaser::HandlerId LineLaser::addHitHandler(HitHandler handler) {
    (raising_ > 0 ? added_ : handlers_).push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void LineLaser::removeHitHandler(HandlerId id) {
    std::erase_if(added_, [&](const Handler& h) { return h.id == id; });
    if (raising_ == 0) {
        std::erase_if(handlers_, [&](const Handler& h) { return h.id == id; });
        return;
    }
    // Ids start at 1, so 0 can mark a removed entry. Erasing it here could destroy the very
    // function that is running.
    for (Handler& h : handlers_)
        if (h.id == id) h.id = 0;
}

void LineLaser::onEnable() {
    if (on_) tellWatch();
}

void LineLaser::onDisable() {
    restingOn_ = nullptr;
    lastHit_ = {};
}

void LineLaser::fixedUpdate() {
    if (!on_) return;
    Vec2 origin = transform().position();
    // Normalised after the transform, so scaling the object does not stretch maxDistance.
    Vec2 dir = transform().worldMatrix().applyLinear(direction).normalized();
    auto* physics = engine().system<Physics2D>();
    RaycastHit2D hit = physics->raycast(origin, dir, maxDistance, static_cast<uint32_t>(layerMask), hitTriggers);
    lastHit_ = hit;
    beamEnd_ = hit ? hit.point : origin + dir * maxDistance;
    if (!hit) {
        restingOn_ = nullptr;
        return;
    }
    double now = engine().clock().preciseTime();
    bool newTarget = restingOn_.get() != hit.collider;
    // Fixed steps add up in float; a microsecond of slack keeps an interval of 5 steps at 5.
    if (newTarget || now + 1e-6 >= nextHitAt_) {
        restingOn_ = Ref<Component>(hit.collider);
        // Counted from this hit: with an interval of 0.5, a hit at 1.0 s makes the next one due at
        // 1.5 s, unless the beam meets another collider first.
        nextHitAt_ = now + hitInterval;
        raise(hit);
    }
}

void LineLaser::raise(const RaycastHit2D& hit) {
    // Handlers may add or remove handlers (themselves too) or switch the laser off. Each one
    // there when the hit comes and not removed before its turn hears it, without a copy of the
    // list per hit.
    ++raising_;
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i].id != 0) handlers_[i].fn(hit);
    // A handler can set off another raise(), so only the outermost one tidies the list; an inner
    // one would move entries under the outer loop.
    if (--raising_ > 0) return;
    std::erase_if(handlers_, [](const Handler& h) { return h.id == 0; });
    for (Handler& h : added_) handlers_.push_back(std::move(h));
    added_.clear();
}

}  // namespace bm
