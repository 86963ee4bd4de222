#pragma once
// Level 5: restores its picture, box and child (Level5Ava1 before, Level5Ava2 after)
// from "IsPicture5On".
#include "state/save_level.h"

namespace bm {

class SaveLevel5 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel5>& c);

    Ref<GameObject> Level5Ava1;  // the child before the picture is found
    Ref<GameObject> Level5Ava2;  // and after

    SaveLevel5() : SaveLevel(5) {}
    void awake() override;
};

}  // namespace bm
