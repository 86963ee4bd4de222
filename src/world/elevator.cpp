/*
 * Drives a lift between two marker heights. Each frame update handles a call, moves the lift
 * towards the end chosen by iselevatordown, then colours the lamp from the new height.
 */
#include "world/elevator.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "core/math/move_towards.h"
#include "core/render/sprite_renderer.h"

namespace bm {

void Elevator::reflect(ClassBuilder<Elevator>& c) {
    c.field("player", &Elevator::player);
    c.field("elevatorswitch", &Elevator::elevatorswitch);
    c.field("upperpos", &Elevator::upperpos);
    c.field("downpos", &Elevator::downpos);
    c.field("elevator", &Elevator::elevator);
    c.field("speed", &Elevator::speed);
    c.field("iselevatordown", &Elevator::iselevatordown);
    c.field("ElevatorSound", &Elevator::ElevatorSound);
    c.field("elevAnim", &Elevator::elevAnim);
    c.field("uiImage", &Elevator::uiImage);
}

void Elevator::update() {
    Transform& t = gameObject().transform();
    const float bottom = downpos->transform().position().y;
    const float top = upperpos->transform().position().y;

    Vec2 toSwitch = player->transform().position() - elevatorswitch->transform().position();
    // Distance to the switch decides, not the trigger area behind uiImage; at exactly 2 units no
    // call is made.
    if (toSwitch.magnitude() < kCallDistance && engine().input().getKeyDown("E")) {
        float y = t.position().y;
        // With ends at 0 and 10, a call at 0 sets true, at 10 false, and at 4 changes nothing.
        if (y <= bottom) iselevatordown = true;
        else if (y >= top) iselevatordown = false;
        ElevatorSound->Play();
        elevAnim->SetTrigger("spin");
    }

    // Chosen every frame, even without a call, so a lift starting with false heads for downpos.
    Vec2 target = (iselevatordown ? upperpos : downpos)->transform().position();
    // Scaling by frame time keeps the speed steady: 3 units per second over 0.02 s allows a 0.06
    // unit step.
    t.setPosition(moveTowards(t.position(), target, speed * engine().clock().deltaTime()));

    float y = t.position().y;
    elevator->color = (y <= bottom || y >= top) ? kAtEndColour : kMovingColour;
}

void Elevator::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag == "Player") uiImage->setActive(true);
}

void Elevator::onTriggerExit(Collider2D& other) {
    if (other.gameObject().tag == "Player") uiImage->setActive(false);
}

}  // namespace bm
