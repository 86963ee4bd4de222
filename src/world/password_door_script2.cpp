/*
 * Holds the piano lock's flag, which KeyPadScript2 sets, and switches the portal to match.
 */
#include "world/password_door_script2.h"

#include "core/scene/game_object.h"

namespace bm {

// A separate variable from PasswordDoorScript's flag of the same name, so solving one puzzle
// leaves the other locked.
bool PasswordDoorScript2::isPasswordDoorUnlocked = false;

void PasswordDoorScript2::reflect(ClassBuilder<PasswordDoorScript2>& c) {
    c.base<CodeDoor>();
    c.staticField("isPasswordDoorUnlocked", &PasswordDoorScript2::isPasswordDoorUnlocked);
    c.field("FinalPortal", &PasswordDoorScript2::FinalPortal);
}

void PasswordDoorScript2::showClosed() { FinalPortal->setActive(false); }

void PasswordDoorScript2::showOpen() { FinalPortal->setActive(true); }

}  // namespace bm
