#pragma once
// Draws a sprite at its object's transform: the sprite's pivot on the object's
// position, turned, scaled and mirrored with it (a half turn about y mirrors).
// `color` tints the picture and its alpha fades it; `flipX`/`flipY` mirror the
// picture about the pivot without touching the transform. Higher
// `sortingOrder` draws on top; equal orders draw in object creation order.
// Nothing is drawn while the component is disabled or its object inactive.
#include <memory>

#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/component.h"

namespace bm {

class SpriteRenderer : public Component {
public:
    static void reflect(ClassBuilder<SpriteRenderer>& c);

    std::shared_ptr<const Sprite> sprite;
    Color color{};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

}  // namespace bm
