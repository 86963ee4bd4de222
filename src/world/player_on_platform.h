#pragma once
// Sits on the player and lets it ride the boat: while the player's body touches
// the object named "Boat1" the player is that object's child and moves with it;
// when the contact ends it is put back at the root. Both keep the player's world
// position. Any other contact leaves the parent alone.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class PlayerOnPlatform : public Behaviour {
public:
    static void reflect(ClassBuilder<PlayerOnPlatform>&) {}

    static constexpr const char* kBoatName = "Boat1";

    void onCollisionEnter(const Collision2D& collision) override;
    void onCollisionExit(const Collision2D& collision) override;
};

}  // namespace bm
