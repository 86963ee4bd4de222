#pragma once
// The letter door: closed (`PasswordDoorLocked` shown) until its lock opens,
// then replaced by `PasswordDoorUnlocked`. The lock is the static
// `isPasswordDoorUnlocked`: once opened it stays open for the rest of the run,
// also when the level is played again; it is not stored.
#include "core/data/type_registry.h"
#include "world/code_door.h"

namespace bm {

class PasswordDoorScript : public CodeDoor {
public:
    static void reflect(ClassBuilder<PasswordDoorScript>& c);

    static bool isPasswordDoorUnlocked;

    PasswordDoorScript() : CodeDoor(isPasswordDoorUnlocked) {}

    Ref<GameObject> PasswordDoorLocked;
    Ref<GameObject> PasswordDoorUnlocked;

protected:
    void showClosed() override;
    void showOpen() override;
};

}  // namespace bm
