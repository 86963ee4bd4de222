#pragma once
// What the game asks of the application: quit, the screen mode, vertical
// sync, the frame-rate target and whether the pointer is shown. The engine
// only records the requests; the front end reads them each frame and applies
// them (the headless runner applies none), so the last request wins.
// Behaviours reach it with engine().system<ApplicationControl>().
#include <string>

#include "core/engine/engine_system.h"

namespace bm {

class Log;

class ApplicationControl : public EngineSystem {
public:
    explicit ApplicationControl(Log& log) : log_(log) {}

    // The application ends after the current frame; there is no way back.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Pixels; sizes below 1 are refused (logged) and change nothing.
    void setResolution(int width, int height, bool fullScreen);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    // Screen refreshes per presented frame: 0 turns vertical sync off; negative counts as 0.
    void setVSyncCount(int count) { vSyncCount_ = count > 0 ? count : 0; }
    int vSyncCount() const { return vSyncCount_; }

    // Frames per second the front end aims for while vertical sync is off; -1 (or any value
    // below 1): as fast as the platform's default allows.
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1; }
    int targetFrameRate() const { return targetFrameRate_; }

    void setPointerVisible(bool visible) { pointerVisible_ = visible; }
    bool pointerVisible() const { return pointerVisible_; }

    // Under "application" in the dump.
    void dump(nlohmann::json& root) const override;

private:
    Log& log_;
    bool quitRequested_ = false;
    int width_ = 1200;
    int height_ = 575;
    bool fullScreen_ = false;
    int vSyncCount_ = 1;
    int targetFrameRate_ = -1;
    bool pointerVisible_ = true;
};

}  // namespace bm
