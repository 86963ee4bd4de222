/*
 * Registers the canvas fields under the names that content uses for them.
 */
#include "core/ui/canvas.h"

namespace bm {

void Canvas::reflect(ClassBuilder<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution);
    c.field("sortingOrder", &Canvas::sortingOrder);
    c.field("modal", &Canvas::modal);
}

}  // namespace bm
