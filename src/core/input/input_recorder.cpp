/*
 * Turns the state of an Input into script lines by remembering what was last written and printing
 * only the differences. Both layers go through the same comparison, then the pointer and its
 * buttons follow.
 */
#include "core/input/input_recorder.h"

namespace bm {

void InputRecorder::captureLayer(uint64_t frame, const Input& input, Input::Layer layer) {
    LayerState& seen = layers_[static_cast<int>(layer)];
    const char* prefix = layer == Input::Layer::OnScreen ? " onscreen" : "";
    input.forEachAxis(layer, [&](const std::string& name, float value) {
        // A name seen for the first time starts from rest, so an axis first written as 0 produces
        // no line, while one first written as 1 does.
        auto [it, added] = seen.axes.emplace(name, 0.0f);
        if (it->second == value) return;
        it->second = value;
        out_ << frame << prefix << " axis " << name << ' ' << value << '\n';
    });
    input.forEachKey(layer, [&](const std::string& name, bool held) {
        auto [it, added] = seen.keys.emplace(name, false);
        if (it->second == held) return;
        it->second = held;
        out_ << frame << prefix << " key " << name << (held ? " down" : " up") << '\n';
    });
}

void InputRecorder::capture(uint64_t frame, const Input& input) {
    // Axes first: a key pressed in the same frame then sees the axis it was pressed with.
    captureLayer(frame, input, Input::Layer::Device);
    captureLayer(frame, input, Input::Layer::OnScreen);
    const Vec2 p = input.pointerPosition();
    if (!pointerSeen_ || p.x != pointer_.x || p.y != pointer_.y) {
        // A pointer still at (0, 0) on the first capture is the starting state and needs no line.
        if (pointerSeen_ || p.x != 0.0f || p.y != 0.0f) out_ << frame << " pointer " << p.x << ' ' << p.y << '\n';
        pointer_ = p;
        pointerSeen_ = true;
    }
    for (int b = 0; b < 3; ++b) {
        const bool held = input.pointerButton(b);
        if (held == buttons_[b]) continue;
        buttons_[b] = held;
        out_ << frame << " button " << b << (held ? " down" : " up") << '\n';
    }
    // Flushing each frame keeps the script complete up to this frame if the run ends abruptly.
    out_.flush();
}

}  // namespace bm
