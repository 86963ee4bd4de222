#pragma once
// Level 7: restores its picture, box and child (Level7Luka1 before, Level7Luka2 after)
// from "IsPicture7On".
#include "state/save_level.h"

namespace bm {

class SaveLevel7 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel7>& c);

    Ref<GameObject> Level7Luka1;  // the child before the picture is found
    Ref<GameObject> Level7Luka2;  // and after

    SaveLevel7() : SaveLevel(7) {}
    void awake() override;
};

}  // namespace bm
