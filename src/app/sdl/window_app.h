#pragma once
// The game in a window: SDL window and renderer, sound, keyboard, pads, mouse
// and touch, frame pacing, and what the game asks of the application (full
// screen, vertical sync, frame-rate target, pointer, quit).
//
// Each drawn frame: SDL events → input; the game frames of 1/60 s that the real
// elapsed time makes due (FrameLoop: none, one or more; each runs the fixed
// physics steps due in it); the draw list is built (moving things between the
// last two game frames, each between two physics steps: FrameInterpolator,
// MotionInterpolator) and drawn into a 1200 × 575 texture, which is scaled onto the
// window with letterboxing and nearest-pixel sampling, so the picture is the
// same at any window size and a screenshot is always 1200 × 575.
//
// Vertical sync is on unless the player turns it off (--no-vsync); the game's
// frame-rate target caps the rate when it sets one (FramePacer).
//
// While the window has no focus the game stands still: input is let go, the
// sound pauses and no frames run. Alt+Enter and F11 switch full screen. While
// the game hides the pointer, a crosshair follows the mouse (Crosshair).
// Without a display the run falls back to the headless one.
#include <SDL.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/command_line.h"
#include "app/sdl/crosshair.h"
#include "app/sdl/frame_pacer.h"

namespace bm {

class ApplicationControl;
class ControlBindings;
class Engine;
class FrameRenderer;
class SdlAudioBackend;
class SdlInput;
class UserSettingsSystem;

class WindowApp {
public:
    WindowApp(const CommandLine& cl, std::ostream& out, std::ostream& err);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Exit code: 0 on success, 2 for bad input or content (one line on `err`).
    int run();

private:
    bool startSdl(std::string& error);
    int fallBackToHeadless(const std::string& why);
    bool openWindow();
    // Vertical sync as the player chose (on unless --no-vsync), and the pacing that goes with it.
    void startVsync();
    // The display's refresh rate (frames per second); 0 when unknown.
    int refreshRate() const;
    void applyApplicationRequests();
    void handleEvents(SdlInput& input);
    // A key or pad button that the options panel is waiting for goes there, not to the game.
    bool offerToCapture(const SDL_Event& e);
    void reloadBindings();
    void followPointer(const SDL_Event& e);
    void setFocus(bool focused);
    bool saveScreenshot();

    const CommandLine& cl_;
    std::ostream& out_;
    std::ostream& err_;

    bool sdlStarted_ = false;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;  // the logical screen, drawn each frame
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<SdlInput> input_;
    Crosshair crosshair_;  // at the mouse while the game hides the pointer
    SdlAudioBackend* audio_ = nullptr;  // owned by the engine's AudioSystem
    FramePacer pacer_;
    ApplicationControl* control_ = nullptr;
    UserSettingsSystem* settings_ = nullptr;
    ControlBindings* controls_ = nullptr;
    uint64_t bindingsVersion_ = 0;
    bool fullScreenSetting_ = true;  // the player's setting as last applied

    bool running_ = true;
    bool focused_ = true;
    std::optional<bool> userFullScreen_;  // set by Alt+Enter / F11, wins over the game's wish and the setting
    bool fullScreen_ = false;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    std::optional<int> targetRate_;
    std::optional<bool> pointerVisible_;
    bool vsyncActive_ = false;
};

}  // namespace bm
