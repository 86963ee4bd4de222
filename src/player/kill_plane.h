#pragma once
// The floor under the floor: a wide trigger area below a level. A player who falls into it
// dies by the usual death sequence, so no fall goes on for ever.
//
// The death routine runs on the player, not on the plane, so it finishes even if the plane
// is switched off meanwhile. A player already dead is left alone: the fall through the
// plane during the death sequence must not start a second one.
// Drop the "KillPlane" template into a level and size it to the level's width.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class KillPlane : public Behaviour {
public:
    static void reflect(ClassBuilder<KillPlane>& c);

    // Plays the death from whatever health the player has left.
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
