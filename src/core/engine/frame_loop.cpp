#include "core/engine/frame_loop.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// Real time is counted in frames; drawn frames such as 1/144 s do not sum exactly to whole
// frames, and this keeps a frame that is due "now" from being taken as due a moment later.
constexpr double kTolerance = 1e-6;  // frames
}  // namespace

int FrameLoop::take(double realSeconds, uint64_t limit) {
    const double real = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0, double(GameClock::kMaxFrameTime)) : 0.0;
    behind_ += real * kFramesPerSecond;
    int due = 0;
    while (behind_ > kTolerance && static_cast<uint64_t>(due) < limit) {
        behind_ -= 1.0;
        ++due;
    }
    // What the limit left over is not played later.
    behind_ = std::min(behind_, 0.0);
    return due;
}

void FrameLoop::show() {
    engine_.clock().setFrameFraction(behind_ > -kTolerance ? 1.0f : static_cast<float>(1.0 + behind_));
}

}  // namespace bm
