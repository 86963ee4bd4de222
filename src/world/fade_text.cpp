/*
 * Works from the label's current opacity rather than a stored one, so giving the label a new
 * opacity elsewhere starts the fade again from there.
 */
#include "world/fade_text.h"

#include "core/ui/text.h"

namespace bm {

void FadeText::reflect(ClassBuilder<FadeText>& c) {
    c.field("textRef", &FadeText::textRef);
    c.field("alpha", &FadeText::alpha);
}

void FadeText::awake() { textRef = Ref<Text>(gameObject().getComponent<Text>()); }

void FadeText::update() {
    alpha = textRef->color.a;
    if (alpha <= 0.0f) return;
    alpha -= kStep;
    textRef->color = Color{1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace bm
