#pragma once
// A music or ambience zone: the object's own sound source plays `sound`,
// fading in at `fadeSpeed` per second up to `maxVolume` while the player is in
// the zone's box trigger area (or always, with `autoPlay`), fading out after
// the player has left, and stopping while the player is dead. Entering a
// `controlsTitle` zone shows the level title on the HUD (bool "showTitle").
//
// The zone is blind for its first kColliderDelay seconds: its box collider is
// authored switched off and switched on by the routine EnableCollider.
// Lowering `maxVolume` below the current volume (FadeOutMusic does) stops the
// rise and leaves the volume where it is.
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class AudioTrigger : public Behaviour {
public:
    static void reflect(ClassBuilder<AudioTrigger>& c);

    static constexpr float kColliderDelay = 4.0f;  // simulated seconds

    Ref<AudioSource> audioSource;  // the object's own, fetched by Reset
    bool autoPlay = false;
    bool controlsTitle = false;
    float fadeSpeed = 0.0f;  // volume per second
    bool loop = false;       // copied to the source every frame
    std::shared_ptr<const AudioClip> sound;
    float maxVolume = 0.0f;  // 0..1
    bool triggered = false;  // the player is inside the zone

    // (Re)configures the source: volume `startVolume`, clip `clip`; with `play` it starts over.
    void Reset(bool play, std::shared_ptr<const AudioClip> clip, float startVolume);

    void start() override;
    void update() override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

    Routine EnableCollider();

private:
    bool isPlayer(const Collider2D& other) const;
};

}  // namespace bm
