#include "combat/weapon.h"

#include <cmath>
#include <stdexcept>

#include "core/animation/animator.h"
#include "core/camera/camera.h"
#include "core/engine/engine.h"
#include "core/ui/button.h"
#include "core/ui/slider.h"
#include "core/ui/ui_system.h"

namespace bm {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void Weapon::reflect(ClassBuilder<Weapon>& c) {
    c.field("projectile", &Weapon::projectile);
    c.field("shotPoint", &Weapon::shotPoint);
    c.field("camAnim", &Weapon::camAnim);
    c.field("rotationOffset", &Weapon::rotationOffset);
}

void Weapon::update() {
    const Input& input = engine().input();
    const Camera* camera = Camera::main(engine().graph());
    if (!camera) throw std::runtime_error("Weapon: no main camera to aim with");
    const Vec2 aim = camera->screenToWorld(input.pointerPosition());
    const Vec2 own = transform().position();
    const float angle =
        std::atan2(aim.y - own.y, aim.x - own.x) * kDegreesPerRadian + static_cast<float>(rotationOffset);
    transform().setRotation(0.0f, angle);

    // A press that a widget takes (a keypad key, a panel's button) is not also a shot: the shot
    // would fly through the lock's area and close the panel the player is typing on.
    const UiSystem* ui = engine().system<UiSystem>();
    if (input.pointerButtonDown(0) && !(ui && ui->hitTest(input.pointerPosition()))) {
        camAnim->SetTrigger("shake");
        if (!projectile) throw std::runtime_error("Weapon.projectile is not set: nothing to fire");
        engine().instantiate(*projectile, shotPoint->transform().position(), transform().rotationZ());
    }
}

}  // namespace bm
