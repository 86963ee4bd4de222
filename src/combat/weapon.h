#pragma once
// A gun that turns toward the pointer every frame and, when the primary
// pointer button goes down, shakes the camera (trigger "shake" on `camAnim`)
// and fires `projectile` from the shot point in the gun's direction; a press on
// a widget of the UI is the widget's and fires nothing. The aim is
// a world rotation, so the gun keeps pointing at the pointer under a mirrored holder.
#include <memory>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class Weapon : public Behaviour {
public:
    static void reflect(ClassBuilder<Weapon>& c);

    std::shared_ptr<const ObjectTemplate> projectile;
    Ref<GameObject> shotPoint;
    Ref<Animator> camAnim;
    int rotationOffset = 0;  // degrees added to the aim

    void update() override;
};

}  // namespace bm
