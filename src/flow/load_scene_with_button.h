#pragma once
// A menu button's way into the loader: ChangeScene loads the named scene
// behind the loading screen. Without a live loader it does nothing.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class LoadSceneWithButton : public Behaviour {
public:
    static void reflect(ClassBuilder<LoadSceneWithButton>& c);

    void ChangeScene(std::string sceneName);
};

}  // namespace bm
