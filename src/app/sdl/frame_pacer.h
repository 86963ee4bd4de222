#pragma once
// When the next frame may start. A frame-rate target, when the game sets one,
// caps the rate whether or not vertical sync is on. Without a target, vertical
// sync lets the display pace the loop (60, 120, 144 frames a second: the
// drawing interpolates between game frames, so any rate looks smooth) and
// nothing waits here; without either, frames are spaced at the display's
// refresh rate (60 a second when it is unknown), so an idle menu does not spin
// a core. Deadlines advance by whole frame lengths so rounding of the waits
// does not drift the rate; after a stall the schedule restarts from now
// instead of rushing to catch up.
namespace bm {

class FramePacer {
public:
    static constexpr int kDefaultRate = 60;  // frames per second when the display's is unknown

    // `targetRate` below 1 means no target; `refreshRate` below 1 means unknown.
    void configure(bool vsync, int targetRate, int refreshRate = 0);
    // Seconds to wait before starting the frame, given the clock now (seconds);
    // the wait ends on the frame's deadline.
    double waitBefore(double now);
    // Seconds between frame starts; 0 when the display paces them.
    double frameLength() const { return frameLength_; }
    // The frame time to give the game for a measured one (seconds). With vertical sync each
    // frame is shown for a whole number of refreshes, so a measured time near such a number
    // is taken as exactly it: when the loop happens to wake a little early or late does not
    // make the movement uneven. What is taken off or added is carried into the next frames,
    // so game time keeps up with real time; a time far from any whole number (a stall) is
    // given as measured.
    double frameTime(double measured);

private:
    double refreshInterval_ = 0.0;  // seconds; 0 without vertical sync or a known rate
    double carry_ = 0.0;            // seconds measured but not yet given
    double frameLength_ = 1.0 / kDefaultRate;
    double deadline_ = -1.0;  // seconds; below 0 before the first frame
};

}  // namespace bm
