#pragma once
// Keeps a crowd of the same animation out of step: at creation the own
// animator's playback speed becomes a uniform random value in [low, high].
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class RandomAnimatorSpeed : public Behaviour {
public:
    static void reflect(ClassBuilder<RandomAnimatorSpeed>& c);

    Ref<Animator> animator;  // the own one, fetched at creation
    float low = 0.3f;
    float high = 1.5f;

    void awake() override;
};

}  // namespace bm
