#include "app/sdl/frame_pacer.h"

namespace bm {

void FramePacer::configure(bool vsync, int targetRate, int refreshRate) {
    double length = 0.0;
    if (targetRate > 0)
        length = 1.0 / targetRate;
    else if (!vsync)
        length = 1.0 / (refreshRate > 0 ? refreshRate : kDefaultRate);
    if (length != frameLength_) deadline_ = -1.0;
    frameLength_ = length;
}

double FramePacer::waitBefore(double now) {
    if (frameLength_ <= 0.0) return 0.0;
    if (deadline_ < 0.0 || now > deadline_ + frameLength_) {
        deadline_ = now + frameLength_;
        return 0.0;
    }
    const double wait = deadline_ > now ? deadline_ - now : 0.0;
    deadline_ += frameLength_;
    return wait;
}

}  // namespace bm
