#pragma once
// The engine clock. `time` counts scaled seconds, the unscaled clock real
// seconds; both only advance when the engine runs a frame.
#include <cstdint>

namespace bm {

class GameClock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // seconds of scaled time per physics step
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // real seconds; longer frames are cut

    float timeScale() const { return timeScale_; }
    // Simulated time never runs backwards: a negative or non-finite scale is refused (false)
    // and the scale keeps its value. Clamping it to 0 instead would stop the game for good,
    // since the waits that set the scale back would never end.
    bool setTimeScale(float scale);

    // Inside a physics tick: the fixed step; elsewhere: this frame's scaled duration.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since start; inside a physics tick, the time of that step.
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double preciseTime() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Scaled seconds of the frame, also inside a physics tick. Waits are measured on it: the
    // routine stage compares against it, so a wait begun in a physics step (which lags the
    // frame by up to a step) still lasts its full length.
    double frameTime() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }

    // The part of the next physics step that has elapsed (0..1): how far the drawing is
    // between the latest step's start and end.
    float stepFraction() const;
    // The part of the latest game frame that real time has reached (0..1): how far the
    // picture is between the last two frames' records (FrameInterpolator). Set by the
    // FrameLoop after the frames it runs; a frame run on its own is shown whole (1).
    float frameFraction() const { return frameFraction_; }
    void setFrameFraction(float fraction) { frameFraction_ = fraction; }

    // Frame stage 2: advance by one real frame; returns the scaled time added.
    void beginFrame(float realSeconds);
    // Physics steps due this frame, each consumed by takeFixedStep().
    bool fixedStepDue() const;
    void takeFixedStep();
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    uint64_t frameCount_ = 0;
    float frameFraction_ = 1.0f;
    bool inFixedStep_ = false;
};

}  // namespace bm
