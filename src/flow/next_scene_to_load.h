#pragma once
// A level's exit: the player walking in loads `sceneName` behind the loading
// screen and raises the stored "levelAt" to this level's build position + 1
// (never lowering it), which opens the next level on the level-select screen.
// Without a live loader nothing happens, not even the "levelAt" update.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class NextSceneToLoad : public Behaviour {
public:
    static void reflect(ClassBuilder<NextSceneToLoad>& c);

    static constexpr const char* kLevelAtKey = "levelAt";

    std::string sceneName;  // the scene to load
    int nextSceneLoad = 0;  // build position of the active scene + 1, set when created

    void awake() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
