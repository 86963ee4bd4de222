#pragma once
// A collider shape on a scene object: solid or trigger area, optionally a
// one-way platform (solid only from above). Its placement follows the
// object's world transform, mirroring and rotation included.
#include "core/data/type_registry.h"
#include "core/physics/handle.h"
#include "core/physics/shape_def.h"
#include "core/scene/component.h"

namespace bm {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    static void reflect(ClassBuilder<Collider2D>& c);

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t);
    bool oneWay() const { return oneWay_; }
    void setOneWay(bool w);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);

    // The nearest enabled body on this object or above it; null for static colliders.
    Rigidbody2D* attachedRigidbody() const;
    physics::ColliderId id() const { return id_; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape in the object's local coordinates.
    virtual physics::ShapeDef shape() const = 0;
    // Re-sends the shape after a field changed.
    void shapeChanged();

private:
    friend class Physics2D;
    Physics2D& physics() const;

    bool isTrigger_ = false;
    bool oneWay_ = false;
    Vec2 offset_{};
    physics::ColliderId id_;
};

}  // namespace bm
