/*
 * Passes a player's entry on to the animator as a named trigger; `anim` has to be set before that.
 */
#include "dialogue/actrivate_intro_text.h"

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"

namespace bm {

void ActrivateIntroText::reflect(ClassBuilder<ActrivateIntroText>& c) { c.field("anim", &ActrivateIntroText::anim); }

void ActrivateIntroText::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag == "Player") anim->SetTrigger("textIntro2");
}

}  // namespace bm
