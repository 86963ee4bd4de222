#pragma once
// One frame of a video clip, in one of three kinds:
//  - a sprite (by content name), fitted to the screen on `background`;
//  - a text card: `text` in `color` on a full-screen `background`;
//  - a drawn shot: `layers` of sprites placed on `background`, with `text` as
//    a caption along the bottom. Clips write a shot once with a start and an
//    end place for each layer; the clip expands it into one frame per video
//    frame, so every frame is a still picture the renderer draws as it is.
#include <string>
#include <vector>

#include "core/math/vec2.h"

namespace bm {

struct VideoLayer {
    std::string sprite;
    Vec2 position{};     // screen pixels (1200 × 575, y down) where the sprite's pivot sits
    float scale = 4.0f;  // screen pixels per sprite pixel
    bool flipX = false;
};

struct VideoFrame {
    std::string sprite;
    std::string text;
    Color color{};
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<VideoLayer> layers;

    bool isShot() const { return !layers.empty(); }
    bool isTextCard() const { return sprite.empty() && layers.empty(); }
};

}  // namespace bm
