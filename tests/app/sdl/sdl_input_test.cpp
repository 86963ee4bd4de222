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
        auto b = InputBindings::parse(Json::parse(R"({
            "axes": {"Horizontal": {"negative": ["Left", "A"], "positive": ["Right", "D"]}},
            "buttons": {"Jump": {"keys": ["Space", "W"]}, "Space": {"keys": ["Space"]}, "Submit": {"keys": ["Return"]}}})"),
                                      "test", error);
        EXPECT_TRUE(b) << error;
        sdl = std::make_unique<SdlInput>(*b, log);
    }
    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        sdl->handle(e, input);
    }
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
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl->handle(e, input);
    }
    void frame() {
        sdl->update(input);
        input.beginFrame();
    }

    Log log;
    Input input;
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

TEST_F(SdlInputTest, AButtonStaysHeldWhileAnyOfItsKeysIs) {
    key(SDLK_SPACE, true);
    key(SDLK_w, true);
    frame();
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
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 310, 210);
    frame();
    EXPECT_EQ(input.pointerPosition(), (Vec2{310, 210}));
    EXPECT_TRUE(input.pointerButtonDown(1));
    EXPECT_FALSE(input.pointerButton(0));
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 310, 210);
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
    finger(SDL_FINGERDOWN, 12, jump.x / 1200.0f, jump.y / 575.0f);
    frame();
    EXPECT_EQ(input.pointerPosition(), (Vec2{600, 115}));
    EXPECT_TRUE(input.pointerButtonDown(0));
    EXPECT_TRUE(input.getKeyDown("Space"));
    EXPECT_FALSE(input.deviceButton("Jump"));
    finger(SDL_FINGERMOTION, 11, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 12, jump.x / 1200.0f, jump.y / 575.0f);
    frame();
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
