/*
 * Filters trigger entries by the other object's tag, then shows the screen before starting its
 * sound; both references have to be set before a player enters.
 */
#include "dialogue/activate_new_dialog.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"

namespace bm {

void ActivateNewDialog::reflect(ClassBuilder<ActivateNewDialog>& c) {
    c.field("dialogueScreen", &ActivateNewDialog::dialogueScreen);
    c.field("dialogueOpenSound", &ActivateNewDialog::dialogueOpenSound);
}

void ActivateNewDialog::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    dialogueScreen->setActive(true);
    dialogueOpenSound->Play();
}

}  // namespace bm
