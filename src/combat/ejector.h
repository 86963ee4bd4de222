#pragma once
// Sits on the root of a loot object whose pick-up trigger belongs to a
// Collectable on a child. Loot spawned by an Instantiator is thrown up and
// sideways by a random force and can be picked up only after half a second;
// its bounces sound from then on. Loot placed in a scene instead hangs where
// it is (its body made kinematic, its own collider off) and can be picked up
// at once.
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class BoxCollider2D;
class Rigidbody2D;

class Ejector : public Behaviour {
public:
    static void reflect(ClassBuilder<Ejector>& c);

    // Seconds before thrown loot can be picked up.
    static constexpr float kPickUpDelay = 0.5f;

    Ref<AudioSource> audioSource;  // found on the own object at creation
    std::shared_ptr<const AudioClip> bounceSound;
    Ref<BoxCollider2D> collectableTrigger;  // the pick-up trigger
    float counter = 0.0f;                   // seconds since creation, up to the delay
    bool launchOnStart = false;             // set by Instantiator on spawned copies
    Vec2 launchPower{300.0f, 300.0f};       // force scale of the throw (mass x units / s^2)
    Ref<Rigidbody2D> rb;                    // found on the own object at creation

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision2D& collision) override;

    // Pushes the body for one physics step by (power.x x [-1, 1], power.y x [1, 1.5]).
    void Launch(Vec2 power);
};

}  // namespace bm
