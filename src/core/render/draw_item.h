#pragma once
// One thing to draw on the logical screen (pixels, y down), in list order.
#include <array>
#include <string_view>

#include "core/math/vec2.h"
#include "core/render/sprite.h"

namespace bm {

class GameObject;

struct DrawItem {
    enum class Kind {
        Quad,      // a sprite, or a plain fill of `color` when `sprite` is null
        Triangle,  // corners 0, 1, 2: a plain fill of `color`, or the sprite mapped by `uv`
        Text,      // `text` inside the box from corners[0] (top-left) to corners[2] (bottom-right)
    };
    enum class Layer { World, Ui, Overlay };
    // Where text sits in its box, on each axis: 0 start, 1 middle, 2 end.
    struct Align {
        int horizontal = 0;
        int vertical = 0;
    };

    Kind kind = Kind::Quad;
    Layer layer = Layer::World;
    const Sprite* sprite = nullptr;
    // The part of the sprite drawn, in its pixels from its top-left corner.
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    // Where the source's top-left, top-right, bottom-right and bottom-left corners land.
    // Mirroring shows as swapped corners (top-right left of top-left).
    std::array<Vec2, 4> corners{};
    Color color{};
    // A view, so that building the list copies no text: into the Text component drawn, or
    // into the list's own copy of a text it was handed. Valid until the list is built again
    // or the scene runs another frame, whichever comes first.
    std::string_view text;
    int fontSize = 0;  // pixels
    Align align;
    const GameObject* object = nullptr;  // the object drawn, for tests and diagnostics

    // Triangle only: the sprite pixel (from its top-left) at each corner, when `sprite` is set.
    std::array<Vec2, 3> uv{};

    // True when the corners form an upright rectangle (mirrored or not), which a
    // renderer can draw as a plain blit. The tolerance (pixels) absorbs the
    // rounding of a half turn's sine.
    bool axisAligned() const {
        constexpr float kTolerance = 1e-3f;
        auto same = [](float a, float b) { return a - b < kTolerance && b - a < kTolerance; };
        return same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
               same(corners[0].x, corners[3].x) && same(corners[1].x, corners[2].x);
    }
};

}  // namespace bm
