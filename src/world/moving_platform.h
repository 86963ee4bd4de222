#pragma once
// A platform that shuttles between two markers at a constant speed: first to
// `pos1`, then back and forth, turning exactly on arrival. It moves in the
// physics tick by setting its position; whoever stands on it is carried by
// their own body (PhysicsObject). The markers are read at every step, so
// moving a marker during play changes the route from the next step on; that
// includes the marker it is heading for, which it then follows to its new
// place (instead of stopping for good where the marker used to be).
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class MovingPlatform : public Behaviour {
public:
    static void reflect(ClassBuilder<MovingPlatform>& c);

    Ref<GameObject> pos1;
    Ref<GameObject> pos2;
    float platformSpeed = 0.0f;  // world units per second, above 0
    Vec2 nextPos{};              // the end travelled to; pos1's position at creation

    void awake() override;
    void fixedUpdate() override;

private:
    bool towardPos2_ = false;  // which marker nextPos follows
};

}  // namespace bm
