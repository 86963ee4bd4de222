#pragma once
// The game in a window: SDL window and renderer, sound, keyboard, pads, mouse
// and touch, frame pacing, and what the game asks of the application (full
// screen, vertical sync, frame-rate target, pointer, quit).
//
// Each frame: SDL events → input; the engine's frame with the real elapsed
// time (the engine runs the fixed physics steps that are due); the draw list
// is built and drawn into a 1200 × 575 texture, which is scaled onto the
// window with letterboxing and nearest-pixel sampling, so the picture is the
// same at any window size and a screenshot is always 1200 × 575.
//
// While the window has no focus the game stands still: input is let go, the
// sound pauses and no frames run. Alt+Enter and F11 switch full screen.
// Without a display the run falls back to the headless one.
#include <iosfwd>

#include "app/runner/command_line.h"

namespace bm {

struct WindowOptions {
    bool touch = false;  // show the on-screen controls from the start
};

// Exit code: 0 on success, 2 for bad input or content (one line on `err`).
int runWindowed(const CommandLine& cl, const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace bm
