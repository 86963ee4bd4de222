/*
 * Moves the player between two places of a scene. The trigger callbacks only record presence and
 * switch the prompt; update polls the key while PlayerDetected is set and does the move.
 */
#include "world/door_script.h"

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"

namespace bm {

void DoorScript::reflect(ClassBuilder<DoorScript>& c) {
    c.field("PlayerDetected", &DoorScript::PlayerDetected);
    c.field("posToGo", &DoorScript::posToGo);
    c.field("playerGO", &DoorScript::playerGO);
    c.field("uiImage", &DoorScript::uiImage);
    c.field("anim", &DoorScript::anim);
}

void DoorScript::awake() {
    PlayerDetected = false;
    // The lookup by tag replaces an anim value set earlier through its registered field.
    GameObject* fader = engine().graph().findWithTag(kFaderTag);
    anim = Ref<Animator>(fader ? fader->getComponent<Animator>() : nullptr);
}

void DoorScript::update() {
    if (!PlayerDetected || !engine().input().getKeyDown("E")) return;
    playerGO->transform().setPosition(posToGo->transform().position());
    // A teleport: the picture shows the player at the other door at once, never swept across.
    engine().motion().snap(*playerGO);
    // Cleared at once, so another key press before the exit callback arrives doesn't teleport
    // again.
    PlayerDetected = false;
    anim->SetTrigger("Fader");
}

void DoorScript::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    PlayerDetected = true;
    uiImage->setActive(true);
}

void DoorScript::onTriggerExit(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    PlayerDetected = false;
    uiImage->setActive(false);
}

}  // namespace bm
