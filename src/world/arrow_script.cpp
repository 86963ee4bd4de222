/*
 * Turns an arrow's contact into a reward and a sound.
 */
#include "world/arrow_script.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void ArrowScript::reflect(ClassBuilder<ArrowScript>& c) {
    c.field("Arrow", &ArrowScript::Arrow);
    c.field("Coins", &ArrowScript::Coins);
    c.field("ArrowSound", &ArrowScript::ArrowSound);
}

void ArrowScript::onTriggerEnter(Collider2D& other) {
    // The tag belongs to the entering object; Arrow is a separate reference and need not be that
    // object.
    if (other.gameObject().tag != "Arrows") return;
    Coins->setActive(true);
    ArrowSound->Play();
    Arrow->setActive(false);
}

}  // namespace bm
