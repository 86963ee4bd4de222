#pragma once
// Level 6: restores its picture and box from "IsPicture6On".
#include "state/save_level.h"

namespace bm {

class SaveLevel6 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel6>& c);

    SaveLevel6() : SaveLevel(6) {}
    void awake() override;
};

}  // namespace bm
