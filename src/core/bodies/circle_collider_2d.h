#pragma once
// A circle collider; the larger absolute scale of the object applies to the radius.
#include "core/bodies/collider_2d.h"

namespace bm {

class CircleCollider2D : public Collider2D {
public:
    static void reflect(ClassBuilder<CircleCollider2D>& c);
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }

protected:
    physics::ShapeDef shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace bm
