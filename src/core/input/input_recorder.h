#pragma once
// Writes the input a run was played with as an input script (docs/input-format.md), so that a
// run played by hand can be replayed headless frame for frame. After each frame has read its
// input, `capture` compares what each layer gave with the frame before and writes the changes
// under that frame's number: a key that went down or up, an axis that moved, the pointer and its
// buttons. Replaying the script writes the same state before the same frames.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "core/input/input.h"
#include "core/math/vec2.h"

namespace bm {

class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out) : out_(out) {}

    // Call once per frame, after the frame has read `input`; frames count from 1.
    void capture(uint64_t frame, const Input& input);

private:
    struct LayerState {
        std::map<std::string, bool, std::less<>> keys;
        std::map<std::string, float, std::less<>> axes;
    };
    void captureLayer(uint64_t frame, const Input& input, Input::Layer layer);

    std::ostream& out_;
    LayerState layers_[2];
    bool buttons_[3] = {false, false, false};
    Vec2 pointer_{};
    bool pointerSeen_ = false;
};

}  // namespace bm
