#include "app/sdl/window_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/runner/game_setup.h"
#include "app/runner/headless_runner.h"
#include "app/sdl/frame_pacer.h"
#include "app/sdl/frame_renderer.h"
#include "app/sdl/headless_screenshot.h"
#include "app/sdl/sdl_audio_backend.h"
#include "app/sdl/sdl_input.h"
#include "app/sdl/window_fit.h"
#include "core/audio/audio_system.h"
#include "core/engine/frame_loop.h"
#include "core/input/control_bindings.h"
#include "core/input/input_recorder.h"
#include "core/platform/application_control.h"
#include "core/render/render_list.h"
#include "core/settings/user_settings_system.h"

namespace bm {

namespace {

// Frames a windowless machine runs when no --frames is given.
constexpr uint64_t kFallbackFrames = 600;
// While unfocused the loop sleeps on events this long at most (ms).
constexpr int kUnfocusedWaitMs = 100;
// The real time given to the first frame, and to the first after a pause (s): there is no
// previous frame to measure from.
constexpr double kFirstFrame = 1.0 / 60.0;

}  // namespace

WindowApp::WindowApp(const CommandLine& cl, std::ostream& out, std::ostream& err) : cl_(cl), out_(out), err_(err) {}

WindowApp::~WindowApp() {
    // Textures and the audio device go before the renderer and SDL itself.
    frame_.reset();
    input_.reset();
    engine_.reset();
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool WindowApp::startSdl(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // With no display SDL falls back to drivers that draw nowhere; unless asked for, that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
        error = "SDL found only its '" + driver + "' video driver";
        return false;
    }
    return true;
}

int WindowApp::fallBackToHeadless(const std::string& why) {
    CommandLine headless = cl_;
    headless.headless = true;
    headless.frames = cl_.frames.value_or(kFallbackFrames);
    err_ << "brindlemoor: no display (" << why << "); running headless for " << *headless.frames << " frames\n";
    if (!headless.screenshotFile.empty()) return runHeadlessScreenshot(headless, out_, err_);
    return runHeadless(headless, out_, err_);
}

int WindowApp::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    return SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
}

void WindowApp::startVsync() {
    // The game's own request to switch sync off (its frame-rate behaviour asks for it, so
    // that on phones its target paces the frames) is not followed: here the target caps the
    // rate with sync on too, and without sync frames tear. The player turns it off with
    // --no-vsync.
    vsyncActive_ = cl_.vsync && SDL_RenderSetVSync(renderer_, 1) == 0;
    if (cl_.vsync && !vsyncActive_)
        engine_->log().info(std::string("no vertical sync (") + SDL_GetError() + "); frames paced by the clock");
    if (!cl_.vsync) SDL_RenderSetVSync(renderer_, 0);
    pacer_.configure(vsyncActive_, -1, refreshRate());
}

bool WindowApp::openWindow() {
    windowWidth_ = control_ ? control_->screenWidth() : 1200;
    windowHeight_ = control_ ? control_->screenHeight() : 575;
    window_ = SDL_CreateWindow("Brindlemoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth_,
                               windowHeight_, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        engine_->log().info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return false;
    // Letterboxed scaling of the logical screen; pointer events arrive in its pixels.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(RenderView::kWidth), static_cast<int>(RenderView::kHeight));
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                static_cast<int>(RenderView::kWidth), static_cast<int>(RenderView::kHeight));
    if (!screen_) return false;
    frame_ = std::make_unique<FrameRenderer>(renderer_, engine_->log());
    startVsync();
    return true;
}

void WindowApp::applyApplicationRequests() {
    if (!control_) return;
    // The player's setting turns the game's full screen off for good; Alt+Enter and F11 choose
    // for this run until the setting is changed again.
    const bool setting = !settings_ || settings_->settings().fullScreen;
    if (setting != fullScreenSetting_) {
        fullScreenSetting_ = setting;
        userFullScreen_.reset();
    }
    const bool wantFull = userFullScreen_.value_or(control_->fullScreen() && setting && !cl_.windowed);
    if (wantFull != fullScreen_) {
        if (SDL_SetWindowFullscreen(window_, wantFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            fullScreen_ = wantFull;
        else
            engine_->log().warning(std::string("cannot switch full screen: ") + SDL_GetError());
        if (!fullScreen_) SDL_SetWindowSize(window_, windowWidth_, windowHeight_);
        WindowFit::afterSwitch(window_);
    }
    if (control_->screenWidth() != windowWidth_ || control_->screenHeight() != windowHeight_) {
        windowWidth_ = control_->screenWidth();
        windowHeight_ = control_->screenHeight();
        if (!fullScreen_) SDL_SetWindowSize(window_, windowWidth_, windowHeight_);
    }
    if (targetRate_ != control_->targetFrameRate()) {
        targetRate_ = control_->targetFrameRate();
        pacer_.configure(vsyncActive_, *targetRate_, refreshRate());
    }
    if (pointerVisible_ != control_->pointerVisible()) {
        pointerVisible_ = control_->pointerVisible();
        SDL_ShowCursor(*pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (control_->quitRequested()) running_ = false;
}

void WindowApp::setFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) input_->releaseAll(engine_->input());
    if (audio_) audio_->setPaused(!focused);
}

void WindowApp::handleEvents(SdlInput& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            running_ = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                setFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                setFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                crosshair_.left();
            continue;
        }
        followPointer(e);
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
            userFullScreen_ = !fullScreen_;
            continue;
        }
        if (offerToCapture(e)) continue;
        input.handle(e, engine_->input());
    }
}

bool WindowApp::offerToCapture(const SDL_Event& e) {
    if (!controls_ || !controls_->capture()) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
        return controls_->offer(ControlBindings::Device::Keyboard, SDL_GetKeyName(e.key.keysym.sym));
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        return name && controls_->offer(ControlBindings::Device::Pad, name);
    }
    return false;
}

void WindowApp::reloadBindings() {
    if (!controls_ || controls_->version() == bindingsVersion_) return;
    bindingsVersion_ = controls_->version();
    std::string error;
    if (auto fresh = InputBindings::load(engineOptions(cl_, false).contentRoot, engine_->log(), error))
        input_->setBindings(std::move(*fresh), engine_->input());
}

void WindowApp::followPointer(const SDL_Event& e) {
    // Mouse events arrive in the logical screen's pixels (the renderer's logical size).
    if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID)
        crosshair_.mouseAt({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID)
        crosshair_.mouseAt({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    else if (e.type == SDL_FINGERDOWN)
        crosshair_.touched();
}

bool WindowApp::saveScreenshot() {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(RenderView::kWidth), static_cast<int>(RenderView::kHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, cl_.screenshotFile.c_str()) == 0;
    if (!ok)
        err_ << "brindlemoor: cannot write the screenshot '" << cl_.screenshotFile << "': " << SDL_GetError() << "\n";
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

int WindowApp::run() {
    const auto script = readInputScript(cl_, err_);
    if (!script) return 2;
    std::string error;
    // Pixel art stays crisp when scaled; the hint must precede every texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!startSdl(error)) return fallBackToHeadless(error);

    const EngineOptions options = engineOptions(cl_, false);
    engine_ = makeGameEngine(options, error);
    if (!engine_) {
        err_ << "brindlemoor: " << error << "\n";
        return 2;
    }
    // Content faults stop the game before anything else is said.
    auto bindings = InputBindings::load(options.contentRoot, engine_->log(), error);
    if (!bindings) {
        err_ << "brindlemoor: " << error << "\n";
        return 2;
    }
    control_ = engine_->system<ApplicationControl>();
    settings_ = engine_->system<UserSettingsSystem>();
    controls_ = engine_->system<ControlBindings>();
    if (controls_) bindingsVersion_ = controls_->version();
    if (settings_) fullScreenSetting_ = settings_->settings().fullScreen;
    if (auto* sound = engine_->system<AudioSystem>()) {
        if (auto device = SdlAudioBackend::open(engine_->log())) {
            audio_ = device.get();
            sound->setBackend(std::move(device));
        }
    }
    input_ = std::make_unique<SdlInput>(std::move(*bindings), engine_->log());
    input_->controls().setVisible(cl_.touch);
    // Shown from the start, the touch controls are what the prompts name until a key or pad is used.
    if (cl_.touch) engine_->input().devices().touchUsed();

    if (!openWindow()) return fallBackToHeadless(SDL_GetError());

    std::ofstream recording;
    std::optional<InputRecorder> recorder;
    if (!cl_.recordFile.empty()) {
        recording.open(cl_.recordFile, std::ios::trunc);
        if (!recording) {
            err_ << "brindlemoor: cannot write the recording '" << cl_.recordFile << "'\n";
            return 2;
        }
        recording << "# recorded in the window: replay with --headless --scene "
                  << (cl_.scene.empty() ? "(the first scene)" : cl_.scene) << " --seed " << cl_.seed
                  << " on the same save\n";
        recorder.emplace(recording);
    }

    const bool loaded =
        cl_.scene.empty() ? engine_->scenes().loadNow(0, error) : engine_->scenes().loadNow(cl_.scene, error);
    if (!loaded) {
        err_ << "brindlemoor: " << error << "\n";
        return 2;
    }

    RenderList list;
    FrameLoop loop(*engine_);
    // The script feeds, and the recorder writes, the game's frames, whatever the display's rate.
    const auto feed = [&](uint64_t frame) { script->apply(frame, engine_->input()); };
    const auto record = [&](uint64_t frame) {
        if (recorder) recorder->capture(frame, engine_->input());
    };
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) * tick; };
    double last = -1.0;
    bool shotOk = true;
    while (running_) {
        handleEvents(*input_);
        if (!running_) break;
        if (!focused_) {
            SDL_WaitEventTimeout(nullptr, kUnfocusedWaitMs);
            // The time away from the game is not played.
            last = -1.0;
            continue;
        }
        applyApplicationRequests();
        reloadBindings();
        if (const double wait = pacer_.waitBefore(now()); wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        const double t = now();
        const double elapsed = last < 0.0 ? kFirstFrame : pacer_.frameTime(t - last);
        last = t;

        // Input is taken just before the game frames that are due, and the picture drawn just after.
        input_->update(engine_->input());
        const uint64_t ran = engine_->clock().frameCount();
        loop.advance(elapsed, feed, record, cl_.frames ? *cl_.frames - std::min(*cl_.frames, ran) : UINT64_MAX);

        list.build(*engine_);
        input_->controls().draw(list);
        crosshair_.draw(list, pointerVisible_ == false);
        SDL_SetRenderTarget(renderer_, screen_);
        frame_->draw(list);
        const bool lastFrame = cl_.frames && engine_->clock().frameCount() >= *cl_.frames;
        if (lastFrame && !cl_.screenshotFile.empty()) shotOk = saveScreenshot();
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        if (lastFrame) break;
    }
    if (!shotOk) return 2;
    return writeDump(*engine_, cl_, out_, err_);
}

}  // namespace bm
