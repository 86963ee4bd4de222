#include "core/time/game_clock.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// Frame times such as 1/60 do not sum exactly to multiples of 0.02; this keeps
// a step that is due "now" from slipping into the next frame.
constexpr double kStepTolerance = 1e-7;
}

bool GameClock::setTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) return false;
    timeScale_ = scale;
    return true;
}

void GameClock::beginFrame(float realSeconds) {
    float real = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
    ++frameCount_;
    frameFraction_ = 1.0f;
    unscaledDeltaTime_ = real;
    unscaledTime_ += real;
    deltaTime_ = real * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

bool GameClock::fixedStepDue() const { return accumulator_ + kStepTolerance >= kFixedDeltaTime; }

float GameClock::stepFraction() const {
    return static_cast<float>(std::clamp(accumulator_ / kFixedDeltaTime, 0.0, 1.0));
}

void GameClock::takeFixedStep() {
    accumulator_ -= kFixedDeltaTime;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    fixedTime_ += kFixedDeltaTime;
}

}  // namespace bm
