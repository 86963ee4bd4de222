#pragma once
// The level-select screen: opens the level buttons by the stored "levelAt"
// (2 when never stored). Level 1 is always open; the button of level i + 1
// is locked when i + 2 >= levelAt and otherwise keeps its authored state, so
// with level k at build position k + 2, finishing level k opens level k + 1.
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Button;

class LevelSelection : public Behaviour {
public:
    static void reflect(ClassBuilder<LevelSelection>& c);

    std::vector<Ref<Button>> lvlButtons;  // index 0 is level 1

    void start() override;
};

}  // namespace bm
