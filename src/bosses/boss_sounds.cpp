/*
 * Publishes two argument-free operations by name, each starting one audio source.
 */
#include "bosses/boss_sounds.h"

#include "core/audio/audio_source.h"

namespace bm {

void BossSounds::reflect(ClassBuilder<BossSounds>& c) {
    c.field("DeadSound", &BossSounds::DeadSound);
    c.field("JumpSound", &BossSounds::JumpSound);
    // Clips find the method by this string, so renaming it breaks their calls.
    c.operation("deadSound", &BossSounds::deadSound);
    c.operation("jumpSound", &BossSounds::jumpSound);
}

void BossSounds::deadSound() { DeadSound->Play(); }
void BossSounds::jumpSound() { JumpSound->Play(); }

}  // namespace bm
