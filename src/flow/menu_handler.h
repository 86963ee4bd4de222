#pragma once
// Menu buttons that quit the game or load `whichScene` at once (a plain load,
// no loading screen).
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class MenuHandler : public Behaviour {
public:
    static void reflect(ClassBuilder<MenuHandler>& c);

    std::string whichScene;

    void QuitGame();
    void LoadScene();
};

}  // namespace bm
