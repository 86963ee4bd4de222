#include "world/code_door.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void CodeDoor::reflect(ClassBuilder<CodeDoor>& c) {
    c.field("KeyPadCanvas", &CodeDoor::KeyPadCanvas);
    c.field("UIimage", &CodeDoor::UIimage);
    c.field("MenuClose", &CodeDoor::MenuClose);
    c.operation("CloseCanvas", &CodeDoor::CloseCanvas);
}

bool CodeDoor::isPlayer(const Collider2D& other) {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    if (!player) return false;
    if (&other.gameObject() == &player->gameObject()) return true;
    // A collider the player carries (a hit area, a cutter) is the player too: otherwise her
    // own gear would count as "another collider" and shut the panel at every step.
    Rigidbody2D* body = other.attachedRigidbody();
    return body && body == player->rb2d.get();
}

void CodeDoor::awake() {
    KeyPadCanvas->setActive(false);
    showClosed();
}

void CodeDoor::update() {
    if (!unlocked_ || !*unlocked_) return;
    KeyPadCanvas->setActive(false);
    showOpen();
}

void CodeDoor::onTriggerStay(Collider2D& other) {
    if (isPlayer(other)) {
        UIimage->setActive(true);
        if (engine().input().getKeyDown("E")) KeyPadCanvas->setActive(true);
    } else {
        UIimage->setActive(false);
        KeyPadCanvas->setActive(false);
    }
}

void CodeDoor::onTriggerExit(Collider2D& other) {
    if (!isPlayer(other)) return;
    UIimage->setActive(false);
    KeyPadCanvas->setActive(false);
}

void CodeDoor::CloseCanvas() {
    KeyPadCanvas->setActive(false);
    MenuClose->Play();
}

}  // namespace bm
