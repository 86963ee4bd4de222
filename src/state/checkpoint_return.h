#pragma once
// Sits on the HUD's object beside HUD. The cover clip calls ReturnToCheckpoint
// just before ResetScene: when the inventory holds "reachedCheckpoint", the
// player is put standing at the level's flag, at rest, so the revive that
// follows happens where she can stand. Without it a death by a fall out of the
// level or inside a hazard would revive her where she dies again or falls on.
// During a boss fight (its gates shut) she comes back inside the arena instead.
// Without the item (or without a flag) nothing happens and the scene reloads.
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class CheckpointReturn : public Behaviour {
public:
    static void reflect(ClassBuilder<CheckpointReturn>& c);

    static constexpr const char* kItem = "reachedCheckpoint";

    // The level's flag; its position is the foot of the pole, on the ground.
    Ref<GameObject> checkpoint;

    void ReturnToCheckpoint();

private:
    // Where she comes back: inside a boss fight that is on, else at the flag.
    Vec2 returnSpot() const;
};

}  // namespace bm
