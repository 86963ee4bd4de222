/*
 * Turns the sync settings into a frame length, which waitBefore spaces frames by, and a refresh
 * interval, which frameTime rounds measured times to.
 */
#include "app/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace {
// A measured frame time within this share of a refresh from a whole number of refreshes is
// taken as that number.
constexpr double kSnapShare = 0.25;
}  // namespace

namespace bm {

void FramePacer::configure(bool vsync, int targetRate, int refreshRate) {
    double length = 0.0;
    if (targetRate > 0)
        length = 1.0 / targetRate;
    else if (!vsync)
        length = 1.0 / (refreshRate > 0 ? refreshRate : kDefaultRate);
    // An unchanged length keeps the running schedule; a new one restarts it at the next
    // waitBefore.
    if (length != frameLength_) deadline_ = -1.0;
    frameLength_ = length;
    refreshInterval_ = vsync && refreshRate > 0 ? 1.0 / refreshRate : 0.0;
    carry_ = 0.0;
}

double FramePacer::frameTime(double measured) {
    if (refreshInterval_ <= 0.0) return measured;
    const double total = measured + carry_;
    const double refreshes = std::max(1.0, std::round(total / refreshInterval_));
    const double snapped = refreshes * refreshInterval_;
    if (std::fabs(total - snapped) > kSnapShare * refreshInterval_) {
        carry_ = 0.0;
        return measured;
    }
    // At 60 Hz, 17.5 ms gives 16.67 and carries 0.83, so a following 15.8 totals 16.63 and gives
    // 16.67 again.
    carry_ = total - snapped;
    return snapped;
}

double FramePacer::waitBefore(double now) {
    if (frameLength_ <= 0.0) return 0.0;
    if (deadline_ < 0.0 || now > deadline_ + frameLength_) {
        deadline_ = now + frameLength_;
        return 0.0;
    }
    // Up to a frame late means no wait, yet the deadline still advances from its old value, so the
    // lost time is made up.
    const double wait = deadline_ > now ? deadline_ - now : 0.0;
    deadline_ += frameLength_;
    return wait;
}

}  // namespace bm
