/*
 * Checks and stores a requested screen mode and writes the recorded requests to the state dump.
 */
#include "core/platform/application_control.h"

#include "core/log/log.h"

namespace bm {

void ApplicationControl::setResolution(int width, int height, bool fullScreen) {
    // Tested before any member is written, so a refused call keeps the old full-screen flag too.
    if (width < 1 || height < 1) {
        log_.warning("screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused: both sizes must be at least 1 pixel");
        return;
    }
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
}

void ApplicationControl::dump(nlohmann::json& root) const {
    // The resolution becomes a two-element array, width first.
    root["application"] = {{"quitRequested", quitRequested_},     {"resolution", {width_, height_}},
                           {"fullScreen", fullScreen_},           {"vSyncCount", vSyncCount_},
                           {"targetFrameRate", targetFrameRate_}, {"pointerVisible", pointerVisible_}};
}

}  // namespace bm
