/*
 * Feeds SDL events to SdlInput and checks what the game then reads from Input. The first fixture
 * builds key, mouse and finger events by hand; the second attaches a virtual joystick and passes
 * on the events SDL queues for it. In both, handle() takes events as they come, and frame() calls
 * update() and then beginFrame() before held state and edges are read. The prompts returned by
 * controlLabel() follow the device used last, so the order of events matters to them as well.
 */
#include "app/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "core/log/log.h"

namespace bm {
namespace {

using Json = nlohmann::json;

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        log.setEcho(false);
        std::string error;
        // Space belongs to two buttons, Jump and one called Space, while W belongs to Jump alone.
        // Tests use this to tell the two apart: with only W held, Jump is down and Space is up.
        auto b = InputBindings::parse(Json::parse(R"({
            "axes": {"Horizontal": {"negative": ["Left", "A"], "positive": ["Right", "D"]}},
            "buttons": {"Jump": {"keys": ["Space", "W"]}, "Space": {"keys": ["Space"]}, "Submit": {"keys": ["Return"]}}})"),
                                      "test", error);
        EXPECT_TRUE(b) << error;
        sdl = std::make_unique<SdlInput>(*b, log);
    }
    // Only hands over the event; nothing is read until frame(), so a test can put several key
    // changes into one frame.
    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        sdl->handle(e, input);
    }
    // SDL_Event is a union, so the member filled must match the type: motion events ignore the
    // button argument. Passing SDL_TOUCH_MOUSEID as which marks an event that SDL made from a
    // touch.
    void mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        sdl->handle(e, input);
    }
    // Finger positions are fractions of the window, as SDL reports them, not pixels: 0.5 is
    // halfway across.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl->handle(e, input);
    }
    // update() must come first: it passes the gathered key state to Input, and beginFrame() then
    // starts the frame in which the tests read it.
    void frame() {
        sdl->update(input);
        input.beginFrame();
    }

    Log log;
    Input input;
    // Declared last, so it is destroyed before the log it was built with.
    std::unique_ptr<SdlInput> sdl;
};

TEST_F(SdlInputTest, KeysMakeAxesAndButtonsReadableAsKeysAndAxes) {
    key(SDLK_LEFT, true);
    key(SDLK_SPACE, true);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.deviceAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.getKeyDown("Space"));
    EXPECT_TRUE(input.deviceButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input.deviceAxis("Jump"), 1.0f);
    // Both directions held cancel; a held key repeating changes nothing.
    key(SDLK_d, true);
    key(SDLK_SPACE, true, true);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.getKeyDown("Space"));
    EXPECT_TRUE(input.getKey("Space"));
}

TEST_F(SdlInputTest, PromptsNameTheBoundKeysAndFollowARebinding) {
    frame();
    // Jump has two keys, Space and W; the prompt names the first one listed.
    EXPECT_EQ(input.controlLabel("Jump"), "Space");
    EXPECT_EQ(input.controlLabel("Submit"), "Enter");
    std::string error;
    auto rebound =
        InputBindings::parse(Json::parse(R"({"buttons": {"Jump": {"keys": ["W"], "pad": ["x"]}}})"), "test", error);
    ASSERT_TRUE(rebound) << error;
    sdl->setBindings(*rebound, input);
    frame();
    EXPECT_EQ(input.controlLabel("Jump"), "W");
    // No SDL pad is needed here: the device list is told of one directly. That pad becomes the
    // device in use at once, so the label changes without another frame(), and the binding "x"
    // reads as Square on a PlayStation pad.
    input.devices().padAdded(1, PadStyle::PlayStation, "pad");
    EXPECT_EQ(input.controlLabel("Jump"), "Square");
}

TEST_F(SdlInputTest, AfterATouchPromptsNameTheOnScreenButtonsUntilAKeyIsPressed) {
    frame();
    EXPECT_EQ(input.controlLabel("Space"), "Space");
    // The finger lands at (600, 115), clear of the controls. Any touch is enough to switch the
    // prompts; it need not press a button.
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.2f);
    finger(SDL_FINGERUP, 5, 0.5f, 0.2f);
    frame();
    EXPECT_EQ(input.controlLabel("Space"), "Jump");
    EXPECT_EQ(input.controlLabel("Submit"), "Enter") << "no on-screen button presses it";
    key(SDLK_a, true);
    frame();
    EXPECT_EQ(input.controlLabel("Space"), "Space");
}

TEST_F(SdlInputTest, AButtonStaysHeldWhileAnyOfItsKeysIs) {
    key(SDLK_SPACE, true);
    key(SDLK_w, true);
    frame();
    // Jump's state has to come from all its keys, not from the last event: this key-up ends the
    // Space button but leaves Jump held by W.
    key(SDLK_SPACE, false);
    frame();
    EXPECT_TRUE(input.deviceButton("Jump"));
    EXPECT_FALSE(input.getKey("Space"));
    key(SDLK_w, false);
    frame();
    EXPECT_FALSE(input.deviceButton("Jump"));
    EXPECT_FLOAT_EQ(input.deviceAxis("Jump"), 0.0f);
}

TEST_F(SdlInputTest, ATapBetweenFramesCountsAndLosingFocusLetsGo) {
    key(SDLK_RETURN, true);
    // Both events arrive before update(), so the press must be remembered even though the key is
    // already up.
    key(SDLK_RETURN, false);
    frame();
    EXPECT_TRUE(input.deviceButtonDown("Submit"));
    key(SDLK_RIGHT, true);
    key(SDLK_SPACE, true);
    frame();
    sdl->releaseAll(input);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.getKey("Space"));
    EXPECT_TRUE(input.getKeyUp("Space"));
}

TEST_F(SdlInputTest, TheMouseIsThePointerAndMadeUpTouchMiceAreIgnored) {
    mouse(SDL_MOUSEMOTION, 0, 300, 200);
    // The press carries its own position, which moves the pointer from (300, 200) to (310, 210)
    // without a motion event. SDL numbers the right button 3, while Input calls it 1, so the
    // number is mapped, not just shifted down by one.
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 310, 210);
    frame();
    EXPECT_EQ(input.pointerPosition(), (Vec2{310, 210}));
    EXPECT_TRUE(input.pointerButtonDown(1));
    EXPECT_FALSE(input.pointerButton(0));
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 310, 210);
    // SDL can send a mouse event alongside a touch. Taking both would handle one finger twice,
    // here moving the pointer to (900, 500) and pressing button 0.
    mouse(SDL_MOUSEMOTION, 0, 900, 500, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 900, 500, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(input.pointerPosition(), (Vec2{310, 210}));
    EXPECT_FALSE(input.pointerButton(0));
    EXPECT_TRUE(input.pointerButtonUp(1));
}

TEST_F(SdlInputTest, TouchShowsTheControlsAndTheFirstFreeFingerIsThePointer) {
    EXPECT_FALSE(sdl->controls().visible());
    // A finger on the game area: the pointer, in logical pixels.
    finger(SDL_FINGERDOWN, 11, 0.5f, 0.2f);
    EXPECT_TRUE(sdl->controls().visible());
    // A second finger on the jump button: a control, not the pointer.
    Vec2 jump;
    for (const auto& p : sdl->controls().places())
        if (p.control == OnScreenControls::Control::Jump) jump = p.rect.center();
    // Dividing by the logical size, 1200 × 575, turns the button's centre back into the fractions
    // a finger event carries.
    finger(SDL_FINGERDOWN, 12, jump.x / 1200.0f, jump.y / 575.0f);
    frame();
    EXPECT_EQ(input.pointerPosition(), (Vec2{600, 115}));
    EXPECT_TRUE(input.pointerButtonDown(0));
    EXPECT_TRUE(input.getKeyDown("Space"));
    // On-screen controls write to the virtual layer, so Space reads as pressed while the device
    // layer's Jump stays up.
    EXPECT_FALSE(input.deviceButton("Jump"));
    finger(SDL_FINGERMOTION, 11, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 12, jump.x / 1200.0f, jump.y / 575.0f);
    frame();
    // 0.25 × 1200 = 300 and 0.5 × 575 = 287.5. Finger 11 remains the pointer while finger 12 comes
    // and goes.
    EXPECT_EQ(input.pointerPosition(), (Vec2{300, 287.5f}));
    EXPECT_FALSE(input.getKey("Space"));
    finger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    frame();
    EXPECT_TRUE(input.pointerButtonUp(0));
}

TEST_F(SdlInputTest, TheMouseCanPressTheControlsOnceTheyShow) {
    sdl->controls().setVisible(true);
    Vec2 left;
    for (const auto& p : sdl->controls().places())
        if (p.control == OnScreenControls::Control::Left) left = p.rect.center();
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, static_cast<int>(left.x), static_cast<int>(left.y));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
    // A click taken by a control must not reach the game as a pointer press too.
    EXPECT_FALSE(input.pointerButton(0));
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, static_cast<int>(left.x), static_cast<int>(left.y));
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, AxesAreWrittenOnlyWhenTheKeysChangeThem) {
    // A script (or anything else) sets the axis; keys at rest leave it alone.
    input.setAxis(Input::Layer::Device, "Horizontal", 0.5f);
    frame();
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    key(SDLK_RIGHT, true);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.0f);
    key(SDLK_RIGHT, false);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A pad that SDL makes up (a virtual joystick), plugged in and pulled out while the game runs.
class SdlPadHotPlugTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        started = true;
        std::string error;
        auto b = InputBindings::parse(nlohmann::json::parse(R"({
            "axes": {"Horizontal": {"negative": ["Left"], "positive": ["Right"], "padAxis": "leftx"}},
            "buttons": {"Jump": {"keys": ["Space"], "pad": ["a"]}, "E": {"keys": ["E"], "pad": ["b", "y"]}}})"),
                                      "test", error);
        ASSERT_TRUE(b) << error;
        sdl = std::make_unique<SdlInput>(*b, log);
        drain();
    }
    // Runs even when SetUp() skipped, hence the checks on deviceIndex and started. The input is
    // reset by hand because members are destroyed only after TearDown(), when the subsystem would
    // already be shut down.
    void TearDown() override {
        sdl.reset();
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // A PlayStation 4 pad, as SDL knows it by its vendor and product.
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        // With the full set of buttons, a joystick button's index equals its
        // SDL_GameControllerButton value, which press() depends on.
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = 0x054c;
        desc.product_id = 0x09cc;
        desc.name = "Test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        drain();
    }
    void pullOut() {
        SDL_JoystickDetachVirtual(deviceIndex);
        // Keeps TearDown() from detaching the same device again.
        deviceIndex = -1;
        drain();
    }
    void press(SDL_GameControllerButton button, bool down) {
        // SDL finds a joystick by instance id only once it has been opened. The test never opens
        // it, so the drain() in plugIn() must run first to let SdlInput see the new pad.
        SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
        ASSERT_NE(joy, nullptr);
        SDL_JoystickSetVirtualButton(joy, button, down ? 1 : 0);
        drain();
    }
    // Every event SDL has queued goes to the input, as the window's loop does.
    void drain() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->handle(e, input);
    }
    void frame() {
        sdl->update(input);
        input.beginFrame();
    }

    bool started = false;
    int deviceIndex = -1;
    Log log;
    Input input;
    std::unique_ptr<SdlInput> sdl;
};

TEST_F(SdlPadHotPlugTest, APadPluggedInWhilePlayingWorksAtOnceAndPromptsNameItsButtons) {
    frame();
    EXPECT_EQ(input.controlLabel("E"), "E") << "no pad: keyboard names";
    plugIn();
    EXPECT_EQ(sdl->padCount(), 1);
    EXPECT_TRUE(input.devices().inUse().pad);
    // E is bound to "b" and "y"; the first names the prompt, and b is Circle on this pad.
    EXPECT_EQ(input.controlLabel("E"), "Circle");
    EXPECT_EQ(input.controlLabel("Jump"), "Cross");

    press(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.deviceButtonDown("Jump")) << "the new pad's first press counts";
    EXPECT_FLOAT_EQ(input.deviceAxis("Jump"), 1.0f);

    // A key makes the keyboard the device in use again; the pad's next press takes it back.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_e;
    sdl->handle(key, input);
    EXPECT_EQ(input.controlLabel("E"), "E");
    press(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(input.controlLabel("E"), "Circle");

    // Pulled out with Jump held: Jump is let go, prompts fall back to the keyboard.
    pullOut();
    frame();
    EXPECT_EQ(sdl->padCount(), 0);
    // Pad button A was never released, so removing the pad has to end the press itself. E was held
    // by both the pad and the keyboard, and the keyboard's hold remains.
    EXPECT_FALSE(input.deviceButton("Jump"));
    EXPECT_EQ(input.controlLabel("E"), "E");
    EXPECT_TRUE(input.getKey("E")) << "the key still held stays held";

    // And in again: it works without a restart.
    plugIn();
    press(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_EQ(sdl->padCount(), 1);
    // A down edge needs Jump to have been up before, so this also shows that nothing was left held
    // from the first time.
    EXPECT_TRUE(input.deviceButtonDown("Jump"));
}

}  // namespace
}  // namespace bm
