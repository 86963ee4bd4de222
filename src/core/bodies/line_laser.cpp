#include "core/bodies/line_laser.h"

#include "core/bodies/collider_2d.h"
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
    on_ = on;
    if (!on) {
        restingOn_ = nullptr;
        lastHit_ = {};
    }
}

LineLaser::HandlerId LineLaser::addHitHandler(HitHandler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void LineLaser::removeHitHandler(HandlerId id) {
    std::erase_if(handlers_, [&](const Handler& h) { return h.id == id; });
}

void LineLaser::onDisable() {
    restingOn_ = nullptr;
    lastHit_ = {};
}

void LineLaser::fixedUpdate() {
    if (!on_) return;
    Vec2 origin = transform().position();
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
        nextHitAt_ = now + hitInterval;
        raise(hit);
    }
}

void LineLaser::raise(const RaycastHit2D& hit) {
    // Handlers may remove themselves or switch the laser off; they see a stable list.
    std::vector<Handler> current = handlers_;
    for (auto& h : current) {
        bool stillThere = false;
        for (auto& live : handlers_) stillThere = stillThere || live.id == h.id;
        if (stillThere) h.fn(hit);
    }
}

}  // namespace bm
