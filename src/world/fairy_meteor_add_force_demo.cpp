/*
 * Looks up the body in awake because start pushes through that reference.
 */
#include "world/fairy_meteor_add_force_demo.h"

#include "core/bodies/rigidbody_3d.h"
#include "core/data/vec3_codec.h"

namespace bm {

void FairyMeteorAddForceDemo::reflect(ClassBuilder<FairyMeteorAddForceDemo>& c) {
    c.field("strength", &FairyMeteorAddForceDemo::strength);
    c.field("direction", &FairyMeteorAddForceDemo::direction);
    c.field("rgbd", &FairyMeteorAddForceDemo::rgbd);
}

void FairyMeteorAddForceDemo::awake() { rgbd = Ref<Rigidbody3D>(gameObject().getComponent<Rigidbody3D>()); }

// The direction is not normalised, so its length counts too: (0, 2, 0) with strength 3 gives a
// force of (0, 6, 0).
void FairyMeteorAddForceDemo::start() { rgbd->addForce(direction * static_cast<float>(strength)); }

}  // namespace bm
