#pragma once
// A slow decoration spin: each frame the object turns about its own z axis by
// −`speed` × dt degrees, clockwise as the camera sees it.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class RotateObject : public Behaviour {
public:
    static void reflect(ClassBuilder<RotateObject>& c) { c.field("speed", &RotateObject::speed); }

    float speed = 1.0f;  // degrees per second

    void update() override;
};

}  // namespace bm
