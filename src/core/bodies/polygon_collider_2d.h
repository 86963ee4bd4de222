#pragma once
// A convex polygon collider: up to eight local points (their convex hull is used).
#include <vector>

#include "core/bodies/collider_2d.h"

namespace bm {

class PolygonCollider2D : public Collider2D {
public:
    static void reflect(ClassBuilder<PolygonCollider2D>& c);
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p) {
        points_ = std::move(p);
        shapeChanged();
    }

protected:
    physics::ShapeDef shape() const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace bm
