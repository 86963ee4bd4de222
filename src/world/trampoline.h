#pragma once
// A bouncy object that shows itself (bool "appear") while the player is
// horizontally within `appearRange` and holds `requiredItem`, and that
// launches the falling player: at each physics step while the player's
// collider stays in its trigger area, unfrozen and falling faster than
// kLaunchFallSpeed, it calls the player's Jump(jumpPower) and sets the trigger
// "bounce". The bounce looks at neither the item nor "appear".
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class Trampoline : public Behaviour {
public:
    static void reflect(ClassBuilder<Trampoline>& c);

    // The player's vertical speed must be below this to bounce, world units per second.
    static constexpr float kLaunchFallSpeed = -0.5f;

    Ref<Animator> animator;  // the own one, fetched at creation
    float appearRange = 1.0f;  // world units, horizontal
    std::string requiredItem;
    float playerDifferenceX = 1.0f;  // the last measured horizontal distance to the player
    float jumpPower = 1.4f;          // multiplier handed to the player's Jump

    void awake() override;
    void update() override;
    void onTriggerStay(Collider2D& other) override;

    void Appear(bool show);
    void Bounce();
};

}  // namespace bm
