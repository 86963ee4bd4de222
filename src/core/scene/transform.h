#pragma once
// Placement of a scene object relative to its parent: position (world units),
// rotation about y and z (degrees) and scale. World values are derived on demand.
#include "core/math/affine2.h"
#include "core/math/vec2.h"

namespace bm {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 localPosition() const { return localPosition_; }
    float localRotationY() const { return localRotationY_; }
    float localRotationZ() const { return localRotationZ_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p);
    void setLocalRotation(float rotationY, float rotationZ);
    void setLocalScale(Vec2 s);
    // Adds to the local rotation, as turning an object about its own axes does.
    void rotate(float degreesY, float degreesZ);

    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;
    Vec2 position() const { return worldMatrix().translation; }
    void setPosition(Vec2 world);
    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }
    // World rotation as shown in the dump: 180 about y when mirrored, then z in degrees.
    float rotationY() const;
    float rotationZ() const;
    // Sets the world rotation (a half turn about y mirrors), whatever the parents' turns and
    // mirrors: an object that aims at a point keeps its aim under a mirrored parent. A parent
    // scaled unevenly skews what a pure rotation can give; the world y axis is matched then.
    void setRotation(float rotationY, float rotationZ);
    // Right direction of the object in the world (flips with a half turn about y).
    Vec2 right() const { return worldMatrix().xAxis.normalized(); }
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }

private:
    void changed();

    GameObject& owner_;
    Vec2 localPosition_{};
    float localRotationY_ = 0.0f;
    float localRotationZ_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace bm
