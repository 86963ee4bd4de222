/*
 * Steps the registered animators once per animate call, by the given seconds or by unscaled time
 * as each one's updateMode says. The list holds Refs that can turn null, so both loops test them.
 */
#include "core/animation/animation_system.h"

#include <algorithm>

#include "core/animation/animator.h"
#include "core/engine/engine.h"

namespace bm {

void AnimationSystem::add(Animator& animator) { animators_.push_back(Ref<Animator>(&animator)); }

void AnimationSystem::animate(float seconds) {
    const float real = engine_.clock().unscaledDeltaTime();
    // Animators that become active during the pass join it next frame.
    const size_t count = animators_.size();
    // Goes by index because an animator added during a step can reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled() || a->gameObject().destroyRequested()) continue;
        a->step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? real : seconds);
    }
    // Null entries go only after the loop, so its indices stay valid.
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
}

void AnimationSystem::dump(nlohmann::json& root) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Ref<Animator>& r : animators_) {
        const Animator* a = r.get();
        if (!a) continue;
        nlohmann::json j = a->dumpState();
        j["path"] = a->gameObject().path();
        list.push_back(std::move(j));
    }
    root["animators"] = std::move(list);
}

}  // namespace bm
