#pragma once
// The root of a screen-space widget tree. Widgets are the objects below the
// canvas that carry a RectTransform. The canvas covers the screen, whose size
// is its reference resolution in pixels; a front end with a window of another
// size scales pointer positions into that space and the drawing out of it.
// Canvases draw in ascending `sortingOrder` (ties: creation order), so the
// highest one is on top and gets pointer presses first.
#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/ui_rect.h"

namespace bm {

class Canvas : public Component {
public:
    static void reflect(ClassBuilder<Canvas>& c);

    Vec2 referenceResolution{1200.0f, 575.0f};  // pixels
    int sortingOrder = 0;
    // While this canvas holds the pad and keyboard focus, the game's virtual input rests
    // (see FocusNavigator): for panels the player must close before walking on.
    bool modal = false;

    UiRect rect() const { return {0.0f, 0.0f, referenceResolution.x, referenceResolution.y}; }
};

}  // namespace bm
