/*
 * Holds the lock flag shared by the letter keypad, which sets it, and the door, whose constructor
 * hands it to CodeDoor.
 */
#include "world/password_door_script.h"

#include "core/scene/game_object.h"

namespace bm {

bool PasswordDoorScript::isPasswordDoorUnlocked = false;

void PasswordDoorScript::reflect(ClassBuilder<PasswordDoorScript>& c) {
    c.base<CodeDoor>();
    c.staticField("isPasswordDoorUnlocked", &PasswordDoorScript::isPasswordDoorUnlocked);
    c.field("PasswordDoorLocked", &PasswordDoorScript::PasswordDoorLocked);
    c.field("PasswordDoorUnlocked", &PasswordDoorScript::PasswordDoorUnlocked);
}

// Both looks set both objects, so the result does not depend on which one was active before.
void PasswordDoorScript::showClosed() {
    PasswordDoorLocked->setActive(true);
    PasswordDoorUnlocked->setActive(false);
}

void PasswordDoorScript::showOpen() {
    PasswordDoorLocked->setActive(false);
    PasswordDoorUnlocked->setActive(true);
}

}  // namespace bm
