/*
 * Drives the UI focus with scripted axis, key and pointer input and checks which widget holds it
 * and what was clicked. Scenes are built as JSON from canvases and buttons that report to a probe;
 * a test scripts input, steps frames, then asks the engine's UiSystem for the focused widget.
 * Nothing has the focus at first: the first lean or Submit only places it, and later ones move it
 * or click. Canvas order decides where the focus goes, and the modal flag whether the game's own
 * input is held back.
 */
#include "core/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>

#include "core/engine/engine.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/slider.h"
#include "core/ui/ui_system.h"
#include "support/scene_fixture.h"
#include "ui_probe.h"

namespace bm {
namespace {

using Json = nlohmann::json;
using test::UiProbe;

// A 100 x 50 button at `offset` from the canvas centre whose click calls Hit(hit) on the probe.
Json button(const std::string& name, int hit, Vec2 offset, bool interactable = true) {
    // The click refers to id p, so a scene with this button needs an object of that id, or loading
    // fails on a dangling reference.
    return {{"name", name},
            {"components",
             Json::array({Json{{"type", "RectTransform"},
                               {"fields", {{"size", {100, 50}}, {"offset", {offset.x, offset.y}}}}},
                          Json{{"type", "Image"}},
                          Json{{"type", "Button"},
                               {"fields",
                                {{"interactable", interactable},
                                 {"onClick", Json::array({{{"target", {{"ref", "p"}}},
                                                           {"operation", "Hit"},
                                                           {"argument", hit}}})}}}}})}};
}

Json canvas(const std::string& name, int order, Json children, bool modal = false, bool active = true) {
    return {{"name", name},
            {"active", active},
            {"components",
             Json::array({Json{{"type", "Canvas"}, {"fields", {{"sortingOrder", order}, {"modal", modal}}}}})},
            {"children", children}};
}

// A 3 x 2 grid of buttons, 1..6 in reading order, 150 pixels apart across and 100 down.
Json grid() {
    // Column i % 3 and row i / 3 give the offset: B1 is at (-150, -50), B5 at (0, 50) and B6 at
    // (150, 50). Larger y is lower on the screen.
    Json buttons = Json::array();
    for (int i = 0; i < 6; ++i)
        buttons.push_back(button("B" + std::to_string(i + 1), i + 1,
                                 {-150.0f + 150.0f * static_cast<float>(i % 3), -50.0f + 100.0f * static_cast<float>(i / 3)}));
    return buttons;
}

class FocusNavigatorTest : public test::UiProbeTest {
protected:
    FocusNavigator& nav() { return f.engine().system<UiSystem>()->focus(); }
    std::string focusedName() {
        Component* c = nav().focused();
        return c ? c->gameObject().name : "none";
    }
    // Leans an axis for one frame and lets it go.
    void lean(const std::string& axis, int sign) {
        // The return to 0 on frame 2 matters: without it the next lean the same way would continue
        // a hold and not count as a new step.
        f.script("1 axis " + axis + " " + std::to_string(sign) + "\n2 axis " + axis + " 0");
        f.step(2);
    }
    void submit() {
        f.script("1 tap Submit");
        f.step(2);
    }
};

TEST_F(FocusNavigatorTest, TheFirstStepFocusesTheFirstWidgetAndStepsThenFollowTheGrid) {
    load(Json::array({canvas("Pad", 0, grid())}));
    f.step();
    EXPECT_EQ(focusedName(), "none") << "no focus until the pad or keys are used";
    lean("HorizontalDirection", 1);
    EXPECT_EQ(focusedName(), "B1");
    // Each row starts from the focus the row before left, so rows can't be reordered or dropped
    // singly. The focus does not wrap round: right from B3 and up from B2 both stay.
    struct Case {
        const char* axis;
        int sign;
        const char* expected;
    } steps[] = {
        {"HorizontalDirection", 1, "B2"}, {"HorizontalDirection", 1, "B3"},
        {"HorizontalDirection", 1, "B3"},  // nothing further right: stays
        {"VerticalDirection", -1, "B6"},   // down is towards larger screen y
        {"HorizontalDirection", -1, "B5"}, {"VerticalDirection", 1, "B2"},
        {"VerticalDirection", 1, "B2"},
    };
    for (const Case& c : steps) {
        lean(c.axis, c.sign);
        EXPECT_EQ(focusedName(), c.expected) << c.axis << " " << c.sign;
    }
    EXPECT_TRUE(calls().empty()) << "moving never clicks";
}

TEST_F(FocusNavigatorTest, SubmitClicksTheFocusedButtonOnceAndFocusesFirstWhenNothingIs) {
    load(Json::array({canvas("Pad", 0, grid())}));
    submit();
    EXPECT_EQ(focusedName(), "B1");
    EXPECT_TRUE(calls().empty()) << "the first press only shows the focus";
    lean("HorizontalDirection", 1);
    submit();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hit 2"}));
    // The key is never released in these ten frames. The expected 2 is the earlier Hit 2 plus one
    // new call, so a held Submit does not repeat as a held direction does.
    f.script("1 key Submit down");
    f.step(10);
    EXPECT_EQ(calls().size(), 2u) << "a held key presses once";
}

TEST_F(FocusNavigatorTest, SpacePressesOnlyOnAModalCanvas) {
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "plain");
        // A fresh scene for each pass keeps the focus and the calls of the plain run out of the
        // modal one.
        test::SceneFixture local;
        local.engine().types().add<UiProbe>("UiProbe");
        Json roots = Json::array({canvas("Pad", 0, grid(), modal),
                                  {{"id", "p"}, {"name", "Probe"}, {"components", Json::array({{{"type", "UiProbe"}}})}}});
        local.load(Json{{"objects", roots}}.dump());
        // The Submit tap only places the focus on a button, so the one call expected on the modal
        // canvas comes from the Jump tap on frame 4.
        local.script("1 tap Submit\n4 tap Jump");
        local.step(6);
        EXPECT_EQ(local.find("Probe")->getComponent<UiProbe>()->calls.size(), modal ? 1u : 0u);
    }
}

TEST_F(FocusNavigatorTest, AHeldDirectionRepeatsAfterADelay) {
    Json row = Json::array();
    // Eight buttons are more than the test walks through. It ends on R4, so the focus stopping
    // there is not caused by the end of the row.
    for (int i = 0; i < 8; ++i)
        row.push_back(button("R" + std::to_string(i), i, {-500.0f + 120.0f * static_cast<float>(i), 0.0f}));
    load(Json::array({canvas("Row", 0, row)}));
    lean("HorizontalDirection", 1);
    ASSERT_EQ(focusedName(), "R0");
    // 0.8 is past the 0.5 threshold, so the focus steps at once from R0 to R1 and the repeat delay
    // starts to run.
    f.script("1 axis HorizontalDirection 0.8");
    f.step(1);
    EXPECT_EQ(focusedName(), "R1");
    f.stepSeconds(0.3f);
    EXPECT_EQ(focusedName(), "R1") << "still inside the repeat delay";
    f.stepSeconds(0.12f);
    EXPECT_EQ(focusedName(), "R2") << "first repeat at 0.4 s";
    // The hold is about 0.42 s old here, so 0.3 s more reaches about 0.72 s and takes in the
    // repeats at 0.55 s and 0.7 s: two steps, R2 to R4.
    f.stepSeconds(0.3f);
    EXPECT_EQ(focusedName(), "R4") << "then every 0.15 s";
    f.script("1 axis HorizontalDirection 0.3");
    f.stepSeconds(1.0f);
    EXPECT_EQ(focusedName(), "R4") << "a lean of 0.5 or less is at rest";
}

TEST_F(FocusNavigatorTest, TheTopCanvasWithWidgetsTakesTheFocusAndClosingItDropsIt) {
    // Panel has the highest order, 5, but its button is not interactable, so Keypad at 3 comes
    // before Hud at 0.
    load(Json::array({canvas("Hud", 0, Json::array({button("HudButton", 1, {0, 200})})),
                      canvas("Panel", 5, Json::array({button("Inert", 9, {0, 0}, false)})),
                      canvas("Keypad", 3, Json::array({button("K1", 2, {-100, 0}), button("K2", 3, {100, 0})}))}));
    lean("HorizontalDirection", 1);
    EXPECT_EQ(focusedName(), "K1") << "a canvas whose only button cannot be used is skipped";
    GameObject* keypad = f.find("Keypad");
    // Closing the canvas does not hand the focus to the one below; that takes another lean.
    keypad->setActive(false);
    f.step();
    EXPECT_EQ(focusedName(), "none") << "the focused widget went away";
    lean("HorizontalDirection", 1);
    EXPECT_EQ(focusedName(), "HudButton");
    // Keypad outranks Hud again, so HudButton loses the focus, which falls to none and does not
    // jump to K1.
    keypad->setActive(true);
    f.step();
    EXPECT_EQ(focusedName(), "none") << "a canvas opened above takes the focus away";
}

TEST_F(FocusNavigatorTest, APointerPressMovesTheFocusToThePressedButton) {
    load(Json::array({canvas("Pad", 0, grid())}));
    // B5 sits at the centre column of the lower row: (600, 337.5).
    f.script("1 pointer 600 337\n1 button 0 down\n2 button 0 up");
    f.step(3);
    EXPECT_EQ(focusedName(), "B5");
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hit 5"}));
    // The pressed button is the starting point for the pad, so this lean moves at once and is not
    // spent on placing the focus.
    lean("HorizontalDirection", 1);
    EXPECT_EQ(focusedName(), "B6");
}

TEST_F(FocusNavigatorTest, LeftAndRightChangeAFocusedSliderByATenthOfItsRange) {
    Json slider = {{"name", "Volume"},
                   {"components", Json::array({Json{{"type", "RectTransform"}, {"fields", {{"size", {300, 40}}}}},
                                               Json{{"type", "Slider"},
                                                    {"fields", {{"minValue", 0}, {"maxValue", 2}, {"value", 1}}}}})}};
    load(Json::array({canvas("Options", 0, Json::array({slider, button("Back", 1, {0, 100})}))}));
    lean("VerticalDirection", -1);
    ASSERT_EQ(focusedName(), "Volume");
    // The range is 0 to 2, so a tenth is 0.2: one step right gives 1.2, and the two steps left
    // below give 1.0 and then 0.8.
    lean("HorizontalDirection", 1);
    Slider* s = f.find("Volume")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(s->value(), 1.2f);
    lean("HorizontalDirection", -1);
    lean("HorizontalDirection", -1);
    EXPECT_FLOAT_EQ(s->value(), 0.8f);
    lean("VerticalDirection", -1);
    EXPECT_EQ(focusedName(), "Back") << "up and down still move the focus";
}

TEST_F(FocusNavigatorTest, AModalCanvasWithTheFocusRestsTheVirtualInputButEscape) {
    load(Json::array({canvas("Keypad", 0, grid(), true)}));
    // The axis and both keys stay held to the end of the test, so once the keypad closes their
    // values have to come through without any new input.
    f.script("1 axis Horizontal 1\n1 key Space down\n1 key Escape down");
    f.step(2);
    Input& in = f.input();
    // getAxis and getKey read the virtual input, which the modal canvas holds at rest. Escape is
    // the exception, so code that reads it still works while the panel is open.
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(in.getKey("Space"));
    EXPECT_TRUE(in.getKey("Escape"));
    EXPECT_EQ(in.deviceAxis("Horizontal"), 1.0f) << "the device input is left alone";
    GameObject* keypad = f.find("Keypad");
    keypad->setActive(false);
    f.step(2);
    EXPECT_EQ(in.getAxis("Horizontal"), 1.0f) << "closing the panel gives the input back";
    EXPECT_TRUE(in.getKey("Space"));
}

TEST_F(FocusNavigatorTest, APlainCanvasNeverHoldsTheGamesInput) {
    // The same grid and axis as in the modal test, with modal left at its default of false.
    load(Json::array({canvas("Hud", 0, grid())}));
    f.script("1 axis Horizontal 1");
    f.step(2);
    EXPECT_EQ(f.input().getAxis("Horizontal"), 1.0f);
}

}  // namespace
}  // namespace bm
