/*
 * Shows a panel when the player enters the trigger; closeUI hides it again but leaves hasPlayed
 * set, so later showings are silent.
 */
#include "state/picture_show.h"

#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void PictureShow::reflect(ClassBuilder<PictureShow>& c) {
    c.field("Picture", &PictureShow::Picture);
    c.field("PictureReveal", &PictureShow::PictureReveal);
    c.field("hasPlayed", &PictureShow::hasPlayed);
    c.operation("closeUI", &PictureShow::closeUI);
}

void PictureShow::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    Picture->setActive(true);
    if (!hasPlayed) {
        PictureReveal->Play();
        // Set only after Play, so an unset sound reference leaves it false.
        hasPlayed = true;
    }
}

void PictureShow::closeUI() { Picture->setActive(false); }

}  // namespace bm
