/*
 * Applies the screen settings once in `awake` but compares `target` with the application's value
 * on every update, so a change to the field at run time takes effect at the next update.
 */
#include "flow/target_frame_rate.h"

#include "core/engine/engine.h"
#include "core/platform/application_control.h"

namespace bm {

namespace {
constexpr int kWidth = 1200;  // pixels
constexpr int kHeight = 575;
}  // namespace

void TargetFrameRate::reflect(ClassBuilder<TargetFrameRate>& c) { c.field("target", &TargetFrameRate::target); }

void TargetFrameRate::awake() {
    ApplicationControl& app = *engine().system<ApplicationControl>();
    app.setVSyncCount(0);
    app.setResolution(kWidth, kHeight, true);
}

void TargetFrameRate::update() {
    ApplicationControl& app = *engine().system<ApplicationControl>();
    if (app.targetFrameRate() != target) app.setTargetFrameRate(target);
}

}  // namespace bm
