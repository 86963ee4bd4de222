#pragma once
// Level 1: restores its picture, box and child (Level1Ema1 before, Level1Ema2 after)
// from "IsPicture1On".
#include "state/save_level.h"

namespace bm {

class SaveLevel1 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel1>& c);

    Ref<GameObject> Level1Ema1;  // the child before the picture is found
    Ref<GameObject> Level1Ema2;  // and after

    SaveLevel1() : SaveLevel(1) {}
    void awake() override;
};

}  // namespace bm
