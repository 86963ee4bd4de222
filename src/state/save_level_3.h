#pragma once
// Level 3: restores its picture, box and child (Level3Ana1 before, Level3Ana2 after)
// from "IsPicture3On".
#include "state/save_level.h"

namespace bm {

class SaveLevel3 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel3>& c);

    Ref<GameObject> Level3Ana1;  // the child before the picture is found
    Ref<GameObject> Level3Ana2;  // and after

    SaveLevel3() : SaveLevel(3) {}
    void awake() override;
};

}  // namespace bm
