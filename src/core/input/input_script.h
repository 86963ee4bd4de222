#pragma once
// Scripted input for tests and headless runs; the text format is documented in
// docs/input-format.md. Events of frame N are written just before frame N reads
// its input (frame 1 is the first frame run).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/input/input.h"
#include "core/math/vec2.h"

namespace bm {

class InputScript {
public:
    struct Event {
        enum class Kind { Key, Axis, Pointer, Button } kind;
        uint64_t frame;
        Input::Layer layer;
        std::string name;
        float value;  // axis value, or 1/0 for down/up
        Vec2 point;
        int button;
    };

    // Parses the text; on error returns nothing and sets `error` to "line N: ...".
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    void add(Event e);
    // Writes into `input` every event of `frame`.
    void apply(uint64_t frame, Input& input) const;
    uint64_t lastFrame() const;
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;  // sorted by frame, stable
};

}  // namespace bm
