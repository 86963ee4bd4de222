#pragma once
// The piano lock: when its lock opens, the final portal `FinalPortal` shows.
// Its static `isPasswordDoorUnlocked` is its own, apart from the letter door's,
// and like it lasts for the rest of the run without being stored.
#include "core/data/type_registry.h"
#include "world/code_door.h"

namespace bm {

class PasswordDoorScript2 : public CodeDoor {
public:
    static void reflect(ClassBuilder<PasswordDoorScript2>& c);

    static bool isPasswordDoorUnlocked;

    PasswordDoorScript2() : CodeDoor(isPasswordDoorUnlocked) {}

    Ref<GameObject> FinalPortal;

protected:
    void showClosed() override;
    void showOpen() override;
};

}  // namespace bm
