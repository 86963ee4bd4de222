#pragma once
// A box collider: `size` in local units around the offset.
#include "core/bodies/collider_2d.h"

namespace bm {

class BoxCollider2D : public Collider2D {
public:
    static void reflect(ClassBuilder<BoxCollider2D>& c);
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        shapeChanged();
    }

protected:
    physics::ShapeDef shape() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace bm
