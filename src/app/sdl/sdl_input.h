#pragma once
// The device layer of the input from SDL: keyboard and game pads through the
// bindings, the mouse and touch as the pointer (buttons 0 left / first finger,
// 1 right), and touch presses on the on-screen controls. Each bound button is
// written both as a key and as an axis of 0 or 1, since the game reads "Jump"
// and "Submit" as axes. Keys are written as their events arrive, so a tap
// between two frames still counts; axes are worked out once per frame and
// written when they change, so a script's axis values are not overwritten by
// a keyboard at rest. Pads may come and go at any time (SDL's controller
// device events); the device last pressed decides how prompts name buttons.
#include <SDL.h>

#include <optional>
#include <set>
#include <vector>

#include "app/sdl/input_bindings.h"
#include "app/sdl/on_screen_controls.h"
#include "core/input/input.h"

namespace bm {

class Log;

class SdlInput {
public:
    SdlInput(InputBindings bindings, Log& log);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& event, Input& input);
    // Before each frame: the axes from the keys held and the pads' sticks and pads.
    void update(Input& input);
    // Lets go of every key, button and control (the window lost focus).
    void releaseAll(Input& input);
    // Plays new bindings from now on (the player rebound a control); what the old ones held is let go.
    void setBindings(InputBindings bindings, Input& input);

    OnScreenControls& controls() { return controls_; }
    const InputBindings& bindings() const { return bindings_; }
    int padCount() const { return static_cast<int>(pads_.size()); }
    // How a pad of this kind labels its buttons.
    static PadStyle styleOf(SDL_GameControllerType type);

private:
    // A pad plugged in (at start-up too) works from the next frame on; its prompts at once.
    void padAdded(int deviceIndex, Input& input);
    void padRemoved(SDL_JoystickID id, Input& input);
    // What each button is bound to, for the prompts (Input::controlLabel).
    void writeLabels(Input& input) const;
    void keyChanged(SDL_Keycode key, Input& input);
    void padButtonChanged(SDL_GameControllerButton button, Input& input);
    bool anyPadButtonHeld(const std::vector<SDL_GameControllerButton>& buttons) const;
    // By any of its keys or on any pad.
    bool buttonHeld(const InputBindings::Button& b) const;
    float padAxis(SDL_GameControllerAxis axis) const;
    void writeButton(const InputBindings::Button& b, bool held, Input& input);
    void pointerDown(int64_t id, int button, Vec2 at, Input& input);
    void pointerUp(int64_t id, int button, Input& input);

    InputBindings bindings_;
    Log& log_;
    std::set<SDL_Keycode> heldKeys_;
    std::vector<float> axisValues_;  // last written, one per bound axis
    std::vector<SDL_GameController*> pads_;
    OnScreenControls controls_;
    // The finger that acts as the pointer (the first one not on a control).
    std::optional<SDL_FingerID> pointerFinger_;
    bool labelsWritten_ = false;
};

}  // namespace bm
