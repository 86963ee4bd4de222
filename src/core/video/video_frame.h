#pragma once
// One frame of a video clip: a sprite (by content name) or a text card, which
// the renderer draws as `text` in `color` on a full-screen `background`.
#include <string>

#include "core/math/vec2.h"

namespace bm {

struct VideoFrame {
    std::string sprite;
    std::string text;
    Color color{};
    Color background{0.0f, 0.0f, 0.0f, 1.0f};

    bool isTextCard() const { return sprite.empty(); }
};

}  // namespace bm
