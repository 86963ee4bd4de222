/*
 * Shares one early return between the tag test and the hasPlayed latch, which is set after Play so
 * later entries stop there.
 */
#include "dialogue/voice_trigger.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"

namespace bm {

void VoiceTrigger::reflect(ClassBuilder<VoiceTrigger>& c) {
    c.field("soundToPlay", &VoiceTrigger::soundToPlay);
    c.field("hasPlayed", &VoiceTrigger::hasPlayed);
}

void VoiceTrigger::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player" || hasPlayed) return;
    soundToPlay->Play();
    hasPlayed = true;
}

}  // namespace bm
