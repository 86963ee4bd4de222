/*
 * Plays the source held in jumpSound through a registered operation; jumpSound must be set
 * beforehand.
 */
#include "scenery/er_sounds.h"

#include "core/audio/audio_source.h"

namespace bm {

void ERSounds::reflect(ClassBuilder<ERSounds>& c) {
    c.field("jumpSound", &ERSounds::jumpSound);
    c.operation("JumpSound", &ERSounds::JumpSound);
}

void ERSounds::JumpSound() { jumpSound->Play(); }

}  // namespace bm
