#pragma once
// Runs the game's frames at a fixed rate of game time, whatever the display's:
// each drawn frame hands over the real time since the last one, and the frames
// that are due run one after another (none, one or more; the time is cut to
// GameClock::kMaxFrameTime, so a stall plays a third of a second at most), each
// of kFrameTime seconds, as the headless runner and the replays run them. A run
// so makes the same frames, hooks, timers and dump at 60, 120 or 144 drawn
// frames a second; only the picture (FrameInterpolator) looks between them.
//
// The frames run ahead of real time: a frame is due as soon as real time enters
// it, and the picture shows the part of it real time has reached
// (GameClock::frameFraction). So input sampled before a drawn frame is read by
// the frame due in it at once, and a display at 60 shows every frame whole, as
// when each drawn frame ran one frame.
#include <cstdint>

#include "core/engine/engine.h"

namespace bm {

class FrameLoop {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameTime = 1.0f / kFramesPerSecond;  // seconds of game time per frame

    explicit FrameLoop(Engine& engine) : engine_(engine) {}

    // One drawn frame `realSeconds` after the last: runs the due frames, at most `limit`,
    // calling `before(n)` before frame n reads its input and `after(n)` after it ends
    // (n counts the engine's frames from 1). Time beyond the limit is dropped. Returns the
    // number of frames run.
    template <class Before, class After>
    int advance(double realSeconds, Before&& before, After&& after, uint64_t limit = UINT64_MAX) {
        const int due = take(realSeconds, limit);
        for (int i = 0; i < due; ++i) {
            const uint64_t n = engine_.clock().frameCount() + 1;
            before(n);
            engine_.frame(kFrameTime);
            after(n);
        }
        show();
        return due;
    }
    int advance(double realSeconds) {
        return advance(realSeconds, [](uint64_t) {}, [](uint64_t) {});
    }

    // Real time not yet run, in frames: in (-1, 0] after a drawn frame (ahead of real time).
    double behind() const { return behind_; }

private:
    // Adds the real time and takes the frames due from it.
    int take(double realSeconds, uint64_t limit);
    // The clock's frame fraction for the picture.
    void show();

    Engine& engine_;
    double behind_ = 0.0;
};

}  // namespace bm
