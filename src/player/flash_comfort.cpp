#include "player/flash_comfort.h"

#include "core/engine/engine.h"
#include "core/settings/user_settings_system.h"

namespace bm {

void FlashComfort::reflect(ClassBuilder<FlashComfort>& c) { c.field("animator", &FlashComfort::animator); }

void FlashComfort::awake() {
    if (!animator) animator = Ref<Animator>(gameObject().getComponent<Animator>());
}

void FlashComfort::update() {
    const auto* settings = engine().system<UserSettingsSystem>();
    const bool gentle = settings && !settings->settings().flashes;
    // Written only on a change: the setting may change in the pause menu, mid-level.
    if (shown_ == gentle || !animator) return;
    animator->SetBool(kParameter, gentle);
    shown_ = gentle;
}

}  // namespace bm
