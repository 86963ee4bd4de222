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
    handlers_.push_back(std::make_shared<Handler>(Handler{nextId_, std::move(handler)}));
    return nextId_++;
}

void LineLaser::removeHitHandler(HandlerId id) {
    std::erase_if(handlers_, [&](const std::shared_ptr<Handler>& h) {
        if (h->id != id) return false;
        h->removed = true;
        return true;
    });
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
    // Handlers may add or remove handlers or switch the laser off; they see the list as it
    // was, less those removed meanwhile. The list is kept between raises, so a hit does not
    // allocate; a raise from inside a handler gets a list of its own.
    std::vector<std::shared_ptr<Handler>> nested;
    std::vector<std::shared_ptr<Handler>>& current = raising_.empty() ? raising_ : nested;
    current.assign(handlers_.begin(), handlers_.end());
    for (size_t i = 0; i < current.size(); ++i)
        if (const Handler& h = *current[i]; !h.removed) h.fn(hit);
    current.clear();
}

}  // namespace bm
