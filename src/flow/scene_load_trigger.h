#pragma once
// An area that leaves the scene through the HUD's cover animation rather
// than the loader: the player walking in empties the inventory (so no
// checkpoint revives it), covers the screen, and the cover's end loads
// `loadSceneName`. It acts once.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class SceneLoadTrigger : public Behaviour {
public:
    static void reflect(ClassBuilder<SceneLoadTrigger>& c);

    std::string loadSceneName;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
