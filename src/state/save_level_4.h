#pragma once
// Level 4: restores its picture and box from "IsPicture4On".
#include "state/save_level.h"

namespace bm {

class SaveLevel4 : public SaveLevel {
public:
    static void reflect(ClassBuilder<SaveLevel4>& c);

    SaveLevel4() : SaveLevel(4) {}
    void awake() override;
};

}  // namespace bm
