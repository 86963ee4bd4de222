/*
 * Runs loot in one of two modes, thrown or hanging. The mode is picked in start from
 * `launchOnStart`, so the flag has to be set before start runs. Afterwards the pick-up trigger's
 * enabled state doubles as the sign that the delay is over, which onCollisionEnter reads before it
 * plays a bounce.
 */
#include "combat/ejector.h"

#include "core/audio/audio_source.h"
#include "core/bodies/box_collider_2d.h"
#include "core/bodies/collider_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"

namespace bm {

void Ejector::reflect(ClassBuilder<Ejector>& c) {
    c.field("audioSource", &Ejector::audioSource);
    c.field("bounceSound", &Ejector::bounceSound);
    c.field("collectableTrigger", &Ejector::collectableTrigger);
    c.field("counter", &Ejector::counter);
    c.field("launchOnStart", &Ejector::launchOnStart);
    c.field("launchPower", &Ejector::launchPower);
    c.field("rb", &Ejector::rb);
}

void Ejector::start() {
    audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    rb = Ref<Rigidbody2D>(gameObject().getComponent<Rigidbody2D>());
    if (launchOnStart) {
        Launch(launchPower);
        collectableTrigger->setEnabled(false);
    } else {
        rb->setIsKinematic(true);
        if (auto* own = gameObject().getComponent<Collider2D>()) own->setEnabled(false);
        collectableTrigger->setEnabled(true);
    }
}

// With the default power of 300 per axis the force is between -300 and 300 sideways and between
// 300 and 450 upwards.
void Ejector::Launch(Vec2 power) {
    Random& random = engine().random();
    const float sideways = random.range(-1.0f, 1.0f);
    const float up = random.range(1.0f, 1.5f);
    rb->addForce({power.x * sideways, power.y * up});
}

void Ejector::update() {
    if (!collectableTrigger) return;
    // The frame that takes `counter` past 0.5 still leaves the trigger alone; the next one enables
    // it, and `counter` then stands still.
    if (counter > kPickUpDelay)
        collectableTrigger->setEnabled(true);
    else
        counter += engine().clock().deltaTime();
}

void Ejector::onCollisionEnter(const Collision2D&) {
    if (!launchOnStart || !collectableTrigger->enabled()) return;
    // Faster impacts are louder: at speed 5 and source volume 0.8 the factor is 5 / 10 * 0.8 =
    // 0.4.
    audioSource->PlayOneShot(bounceSound, rb->velocity().magnitude() / 10.0f * audioSource->volume());
}

}  // namespace bm
