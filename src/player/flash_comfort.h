#pragma once
// The player's "flashes" setting on the player's animation controller: keeps
// its bool "gentleFlashes" true while the player has turned flashes off, so the
// controller plays the gentle hurt and pick-up cues (a soft tint, a small pop)
// instead of the blinking ones. The game's own triggers ("hurt", "flash") stay
// as they are; only the clip they lead to changes.
#include <optional>

#include "core/animation/animator.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class FlashComfort : public Behaviour {
public:
    static constexpr const char* kParameter = "gentleFlashes";

    static void reflect(ClassBuilder<FlashComfort>& c);

    Ref<Animator> animator;  // the player's controller; the one on this object when not set

    void awake() override;
    void update() override;

private:
    std::optional<bool> shown_;  // the value last given to the controller
};

}  // namespace bm
