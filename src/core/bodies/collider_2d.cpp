/*
 * Keeps the physics world's copy of a collider in step with its component: enabling adds it,
 * disabling removes it, and a setter in between re-sends the whole shape.
 */
#include "core/bodies/collider_2d.h"

#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"
#include "core/scene/game_object.h"

namespace bm {

void Collider2D::reflect(ClassBuilder<Collider2D>& c) {
    c.property("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger);
    c.property("oneWay", &Collider2D::oneWay, &Collider2D::setOneWay);
    c.property("offset", &Collider2D::offset, &Collider2D::setOffset);
}

Physics2D& Collider2D::physics() const { return *engine().system<Physics2D>(); }

void Collider2D::setIsTrigger(bool t) {
    isTrigger_ = t;
    shapeChanged();
}
void Collider2D::setOneWay(bool w) {
    oneWay_ = w;
    shapeChanged();
}
void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    // Without an id the collider is not registered, and the new values simply wait: addCollider()
    // reads them on enabling.
    if (id_) physics().refreshShape(*this);
}

// The search starts at this object. A body without an id is not in the world, so it is passed over
// for one higher up.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody2D>(); body && body->id()) return body;
    return nullptr;
}

void Collider2D::onEnable() { physics().addCollider(*this); }
void Collider2D::onDisable() { physics().removeCollider(*this); }

}  // namespace bm
