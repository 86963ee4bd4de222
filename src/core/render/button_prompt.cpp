/*
 * Registers the prompt's public fields by name, with a rule on the height alone.
 */
#include "core/render/button_prompt.h"

#include "core/data/field_rule.h"

namespace bm {

void ButtonPrompt::reflect(ClassBuilder<ButtonPrompt>& c) {
    c.field("button", &ButtonPrompt::button);
    // NaN fails this comparison, just as zero and negatives do.
    c.field("height", &ButtonPrompt::height, {[](const float& h) { return h > 0.0f; }, "a height above 0"});
    c.field("capColor", &ButtonPrompt::capColor);
    c.field("textColor", &ButtonPrompt::textColor);
    c.field("sortingOrder", &ButtonPrompt::sortingOrder);
}

}  // namespace bm
