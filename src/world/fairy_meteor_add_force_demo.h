#pragma once
// Throws a fairy meteor: the first time it is enabled it pushes its own 3D
// rigid body once with a force of `direction` × `strength`.
#include "core/data/type_registry.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Rigidbody3D;

class FairyMeteorAddForceDemo : public Behaviour {
public:
    static void reflect(ClassBuilder<FairyMeteorAddForceDemo>& c);

    int strength = 0;
    Vec3 direction{};
    Ref<Rigidbody3D> rgbd;  // the own body, fetched at creation

    void awake() override;
    void start() override;
};

}  // namespace bm
