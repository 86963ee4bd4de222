/*
 * Binds the label's fields to the names that content uses for them.
 */
#include "core/ui/text.h"

namespace bm {

void Text::reflect(ClassBuilder<Text>& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", &Text::color);
    c.field("alignment", &Text::alignment);
    c.field("shadowColor", &Text::shadowColor);
}

}  // namespace bm
