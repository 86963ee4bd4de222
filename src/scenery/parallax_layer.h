#pragma once
// One layer of a parallax background, a child of the ParallaxController's
// object. MoveLayer shifts its local position by −40 × parallaxAmount × t ×
// (the camera's movement), t being the step's time: against the camera for a
// positive amount, with it for a negative one, fixed to the parent at 0.
#include "core/data/type_registry.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"

namespace bm {

class ParallaxLayer : public Behaviour {
public:
    static void reflect(ClassBuilder<ParallaxLayer>& c);

    static constexpr float kFactor = -40.0f;

    float parallaxAmount = 0.0f;
    Vec3 newPosition{};  // the local position set by the last move (the scene is flat: z 0)

    // `positionChangeX/Y`: the camera's old position minus its new one, world units.
    void MoveLayer(float positionChangeX, float positionChangeY);
};

}  // namespace bm
