#pragma once
// A sound that grows louder as the player comes near: each frame its volume is
// (range − distance to the player) / range, at most 1 and, beyond `range`,
// clamped to 0 by the source. At creation its pitch is raised by a random
// offset drawn once from [−randomPitchAdder / 3, randomPitchAdder], so a row
// of the same sound does not play in unison.
#include "core/data/type_registry.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class TwoDimensionalSound : public Behaviour {
public:
    static void reflect(ClassBuilder<TwoDimensionalSound>& c);

    Ref<AudioSource> audioSource;  // none: the object's own
    float randomPitchAdder = 0.0f;
    float range = 1.0f;             // world units at which the volume reaches 0; above 0
    Vec3 distanceBetweenPlayer{};  // own position minus the player's
    float magnitude = 0.0f;         // the volume factor before capping

    void start() override;
    void update() override;
};

}  // namespace bm
