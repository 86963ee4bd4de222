#pragma once
// Level 8: restores its picture and box from "IsPicture8On".
#include "state/save_level.h"

namespace bm {

class SaveLevel8 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel8>& c);

    SaveLevel8() : SaveLevel(8) {}
    void awake() override;
};

}  // namespace bm
