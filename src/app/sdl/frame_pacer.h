#pragma once
// When the next frame may start. With vertical sync the display paces the
// loop and nothing waits here; otherwise frames are spaced by the target
// rate (the game's frame-rate target, or 60 per second when it sets none, so
// an idle menu does not spin a core). Deadlines advance by whole frame
// lengths so rounding of the waits does not drift the rate; after a stall the
// schedule restarts from now instead of rushing to catch up.
namespace bm {

class FramePacer {
public:
    static constexpr int kDefaultRate = 60;  // frames per second without a target

    // `targetRate` below 1 means no target.
    void configure(bool vsync, int targetRate);
    // Seconds to wait before starting the frame, given the clock now (seconds);
    // the wait ends on the frame's deadline.
    double waitBefore(double now);
    double frameLength() const { return frameLength_; }

private:
    double frameLength_ = 1.0 / kDefaultRate;  // seconds; 0 with vertical sync
    double deadline_ = -1.0;                   // seconds; below 0 before the first frame
};

}  // namespace bm
