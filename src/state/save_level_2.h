#pragma once
// Level 2: restores its picture and box from "IsPicture2On".
#include "state/save_level.h"

namespace bm {

class SaveLevel2 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel2>& c);

    SaveLevel2() : SaveLevel(2) {}
    void awake() override;
};

}  // namespace bm
