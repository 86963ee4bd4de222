/*
 * Turns SDL events and polled pad state into the device layer of Input. handle() records held keys
 * and writes bound buttons at once, while update() works out the axes once per frame from the same
 * held keys and the open pads. Mouse and finger presses are offered to the on-screen controls
 * first and reach the game's pointer only when no control takes them. A button's state is always
 * recomputed from all its sources, so letting go of one source does not release a button that
 * another still holds.
 */
#include "app/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/render/render_view.h"

namespace bm {

namespace {
constexpr int64_t kMousePointer = -1;  // the mouse's id among the fingers on the controls

bool anyHeld(const std::set<SDL_Keycode>& held, const std::vector<SDL_Keycode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](SDL_Keycode k) { return held.count(k) != 0; });
}

// The numbers are Input's pointer buttons. -1 marks a button the game has no use for, which
// pointerDown() and pointerUp() do not pass on.
int pointerButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

Vec2 fingerPoint(const SDL_TouchFingerEvent& f) {
    // The renderer's event watch has already mapped fingers into the logical screen (0..1).
    return {f.x * RenderView::kWidth, f.y * RenderView::kHeight};
}
}  // namespace

// axisValues_ is sized from the member, not the parameter, which has been moved from by then. This
// relies on bindings_ being declared before axisValues_.
SdlInput::SdlInput(InputBindings bindings, Log& log)
    : bindings_(std::move(bindings)), log_(log), axisValues_(bindings_.axes.size(), 0.0f) {}

SdlInput::~SdlInput() {
    for (auto* p : pads_) SDL_GameControllerClose(p);
}

void SdlInput::writeButton(const InputBindings::Button& b, bool held, Input& input) {
    input.setKey(Input::Layer::Device, b.name, held);
    input.setAxis(Input::Layer::Device, b.name, held ? 1.0f : 0.0f);
}

// Asks SDL for the present state of every open pad instead of tracking events, so two pads can
// hold the same button and releasing it on one leaves it held.
bool SdlInput::anyPadButtonHeld(const std::vector<SDL_GameControllerButton>& buttons) const {
    return std::any_of(buttons.begin(), buttons.end(), [&](SDL_GameControllerButton button) {
        return std::any_of(pads_.begin(), pads_.end(),
                           [&](SDL_GameController* p) { return SDL_GameControllerGetButton(p, button) != 0; });
    });
}

bool SdlInput::buttonHeld(const InputBindings::Button& b) const {
    return anyHeld(heldKeys_, b.keys) || anyPadButtonHeld(b.pad);
}

// heldKeys_ must already include the change, since buttonHeld() reads it. One key may be bound to
// several buttons, so the loop does not stop at the first match.
void SdlInput::keyChanged(SDL_Keycode key, Input& input) {
    for (const auto& b : bindings_.buttons)
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) writeButton(b, buttonHeld(b), input);
}

void SdlInput::padButtonChanged(SDL_GameControllerButton button, Input& input) {
    for (const auto& b : bindings_.buttons)
        if (std::find(b.pad.begin(), b.pad.end(), button) != b.pad.end()) writeButton(b, buttonHeld(b), input);
}

// With several pads the strongest deflection wins, sign included; they are not added up.
float SdlInput::padAxis(SDL_GameControllerAxis axis) const {
    float best = 0.0f;
    for (auto* p : pads_) {
        // The raw range is -32768 to 32767, so full negative travel comes out slightly below -1
        // and needs the clamp.
        float v = std::clamp(SDL_GameControllerGetAxis(p, axis) / 32767.0f, -1.0f, 1.0f);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    // Outside the dead zone the stick's travel is stretched back to the full 0..1.
    const float dz = bindings_.deadZone;
    // With a dead zone of 0.2, a deflection of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign
    // makes it -0.5. The value therefore grows from 0 at the edge of the zone instead of jumping
    // to 0.2.
    const float m = std::fabs(best);
    if (m <= dz) return 0.0f;
    return std::copysign((m - dz) / (1.0f - dz), best);
}

PadStyle SdlInput::styleOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
        case SDL_CONTROLLER_TYPE_AMAZON_LUNA:
        case SDL_CONTROLLER_TYPE_GOOGLE_STADIA:
            return PadStyle::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadStyle::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadStyle::Nintendo;
        default:
            return PadStyle::Generic;
    }
}

// The device index only serves to open the pad, as it can shift when devices come and go. Later
// events name the pad by its instance id, so that is what gets registered with the input's
// devices.
void SdlInput::padAdded(int deviceIndex, Input& input) {
    // SDL reports the pads present at start-up, and may report one twice: it is opened once.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id >= 0 && SDL_GameControllerFromInstanceID(id)) return;
    SDL_GameController* p = SDL_GameControllerOpen(deviceIndex);
    if (!p) {
        log_.warning(std::string("game pad plugged in but cannot be opened: ") + SDL_GetError());
        return;
    }
    pads_.push_back(p);
    const char* name = SDL_GameControllerName(p);
    const PadStyle style = styleOf(SDL_GameControllerGetType(p));
    input.devices().padAdded(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)), style, name ? name : "");
    log_.info(std::string("game pad connected: ") + (name ? name : "unnamed"));
}

// The pad leaves pads_ before the buttons are written again, so buttonHeld() no longer asks a
// closed controller. An id that matches no open pad still goes through the rest.
void SdlInput::padRemoved(SDL_JoystickID id, Input& input) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            log_.info("game pad disconnected");
            break;
        }
    }
    input.devices().padRemoved(id);
    // What the pad held is let go, unless a key holds it too.
    for (const auto& b : bindings_.buttons)
        if (!b.pad.empty()) writeButton(b, buttonHeld(b), input);
}

// Pad buttons SDL has no name for are left out. Keys are named by SDL_GetKeyName, and the
// on-screen label is looked up by the button's own name.
void SdlInput::writeLabels(Input& input) const {
    for (const auto& b : bindings_.buttons) {
        ControlLabels::Binding labels;
        for (SDL_Keycode k : b.keys) labels.keys.emplace_back(SDL_GetKeyName(k));
        for (SDL_GameControllerButton p : b.pad)
            if (const char* n = SDL_GameControllerGetStringForButton(p)) labels.padButtons.emplace_back(n);
        labels.onScreen = controls_.labelFor(b.name);
        input.controlLabels().bind(b.name, std::move(labels));
    }
}

void SdlInput::update(Input& input) {
    if (!labelsWritten_) {
        writeLabels(input);
        labelsWritten_ = true;
    }
    for (size_t i = 0; i < bindings_.axes.size(); ++i) {
        const auto& a = bindings_.axes[i];
        // Opposite keys held together cancel out to 0.
        const float keys =
            (anyHeld(heldKeys_, a.positive) ? 1.0f : 0.0f) - (anyHeld(heldKeys_, a.negative) ? 1.0f : 0.0f);
        float value = keys;
        // Only a strictly larger deflection replaces the value: a key at 1 beats a stick at -0.4,
        // and also beats a d-pad at -1, because ties keep the key.
        if (!pads_.empty()) {
            const float dpad =
                (anyPadButtonHeld(a.padPositive) ? 1.0f : 0.0f) - (anyPadButtonHeld(a.padNegative) ? 1.0f : 0.0f);
            float stick = a.padAxis == SDL_CONTROLLER_AXIS_INVALID ? 0.0f : padAxis(a.padAxis);
            if (a.padAxisInverted) stick = -stick;
            // The largest deflection wins, so a stick at rest never cancels a key.
            for (float v : {dpad, stick})
                if (std::fabs(v) > std::fabs(value)) value = v;
        }
        // Compared with the value last written, not with what Input holds now, so a value set
        // elsewhere stays until the devices change.
        if (value != axisValues_[i]) input.setAxis(Input::Layer::Device, a.name, value);
        axisValues_[i] = value;
    }
}

// Zeroing axisValues_ keeps it in step with the cleared input, so a stick still pushed counts as a
// change and is written again at the next update(). A key still down stays released until it is
// pressed anew, because repeats are ignored.
void SdlInput::releaseAll(Input& input) {
    heldKeys_.clear();
    std::fill(axisValues_.begin(), axisValues_.end(), 0.0f);
    pointerFinger_.reset();
    controls_.releaseAll(input);
    input.releaseAll();
}

void SdlInput::setBindings(InputBindings bindings, Input& input) {
    // The old buttons and axes are let go while their names are still known. After the move, a
    // name missing from the new bindings could no longer be released and would stay held.
    for (const auto& b : bindings_.buttons) writeButton(b, false, input);
    for (const auto& a : bindings_.axes) input.setAxis(Input::Layer::Device, a.name, 0.0f);
    bindings_ = std::move(bindings);
    axisValues_.assign(bindings_.axes.size(), 0.0f);
    // Prompts name the new keys and buttons from the next frame on.
    labelsWritten_ = false;
    // Keys still held count under the new bindings at once.
    for (const auto& b : bindings_.buttons)
        if (buttonHeld(b)) writeButton(b, true, input);
}

// The position is set even when a control takes the press; only the button is kept from the game.
void SdlInput::pointerDown(int64_t id, int button, Vec2 at, Input& input) {
    input.setPointerPosition(at);
    if (button == 0 && controls_.press(id, at, input)) return;
    if (button >= 0) input.setPointerButton(button, true);
}

// Whoever took the press gets the release, wherever the pointer is by then. Without this check a
// control pressed with the mouse would stay held.
void SdlInput::pointerUp(int64_t id, int button, Input& input) {
    if (button == 0 && controls_.holds(id)) {
        controls_.release(id, input);
        return;
    }
    if (button >= 0) input.setPointerButton(button, false);
}

void SdlInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Repeats of a held key are dropped, so they neither rewrite the button nor mark the
            // keyboard as the device in use.
            if (e.key.repeat) break;
            input.devices().keyboardUsed();
            heldKeys_.insert(e.key.keysym.sym);
            keyChanged(e.key.keysym.sym, input);
            break;
        case SDL_KEYUP:
            heldKeys_.erase(e.key.keysym.sym);
            keyChanged(e.key.keysym.sym, input);
            break;
        // For this event `which` is a device index, while for removal and the other pad events it
        // is an instance id.
        case SDL_CONTROLLERDEVICEADDED:
            padAdded(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            input.devices().padUsed(e.cbutton.which);
            padButtonChanged(static_cast<SDL_GameControllerButton>(e.cbutton.button), input);
            break;
        case SDL_CONTROLLERBUTTONUP:
            padButtonChanged(static_cast<SDL_GameControllerButton>(e.cbutton.button), input);
            break;
        // This only notes which device is in use; the axis value itself is read from the pad in
        // update().
        case SDL_CONTROLLERAXISMOTION:
            // A stick pushed past the dead zone (not one resting a little off centre).
            if (std::abs(static_cast<int>(e.caxis.value)) > static_cast<int>(bindings_.deadZone * 32767.0f))
                input.devices().padUsed(e.caxis.which);
            break;
        case SDL_MOUSEMOTION:
            // Touch screens also send made-up mouse events; the finger events below cover them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.setPointerPosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            if (controls_.holds(kMousePointer))
                controls_.move(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerDown(kMousePointer, pointerButtonOf(e.button.button),
                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, input);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerUp(kMousePointer, pointerButtonOf(e.button.button), input);
            break;
        case SDL_FINGERDOWN: {
            // The first touch shows the on-screen controls for the rest of the run, and the
            // prompts name them from then on (until a key or a pad is pressed).
            controls_.setVisible(true);
            input.devices().touchUsed();
            const Vec2 at = fingerPoint(e.tfinger);
            if (controls_.press(e.tfinger.fingerId, at, input)) break;
            // One finger at a time acts as the pointer. Further fingers that miss the controls are
            // ignored until it lifts, so they cannot make the pointer jump.
            if (!pointerFinger_) {
                pointerFinger_ = e.tfinger.fingerId;
                input.setPointerPosition(at);
                input.setPointerButton(0, true);
            }
            break;
        }
        // A finger that began as the pointer stays the pointer even when it slides over a control,
        // since it is not pressed here.
        case SDL_FINGERMOTION:
            if (controls_.holds(e.tfinger.fingerId))
                controls_.move(e.tfinger.fingerId, fingerPoint(e.tfinger), input);
            else if (pointerFinger_ == e.tfinger.fingerId)
                input.setPointerPosition(fingerPoint(e.tfinger));
            break;
        case SDL_FINGERUP:
            if (controls_.holds(e.tfinger.fingerId)) controls_.release(e.tfinger.fingerId, input);
            // An empty pointerFinger_ equals no finger id, so lifting an ignored finger does not
            // release the pointer button.
            if (pointerFinger_ == e.tfinger.fingerId) {
                pointerFinger_.reset();
                input.setPointerButton(0, false);
            }
            break;
        default:
            break;
    }
}

}  // namespace bm
