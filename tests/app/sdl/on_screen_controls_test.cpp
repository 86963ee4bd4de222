/*
 * Drives the touch controls directly, with no window and no SDL events: fingers, told apart by an
 * id, press, move and release at points taken from the controls' own rectangles, and the effect is
 * read back through Input. The tests call beginFrame() after the finger calls and before reading
 * keys or axes, because presses and releases are seen as edges of a frame. Layout and drawing are
 * checked through places() and the RenderList that draw() fills.
 */
#include "app/sdl/on_screen_controls.h"

#include <gtest/gtest.h>

#include "core/render/render_list.h"

namespace bm {
namespace {

// Works for hidden controls too, since places() lists them either way. ADD_FAILURE is used because
// the ASSERT macros cannot stand in a function that returns a value.
Vec2 centreOf(const OnScreenControls& c, OnScreenControls::Control which) {
    for (const auto& p : c.places())
        if (p.control == which) return p.rect.center();
    ADD_FAILURE() << "no such control";
    return {};
}

using Control = OnScreenControls::Control;

// Nothing calls setVisible() here, so this also holds the rule that the controls start hidden.
TEST(OnScreenControls, HiddenControlsTakeNoPresses) {
    OnScreenControls c;
    Input input;
    EXPECT_FALSE(c.press(1, centreOf(c, Control::Jump), input));
    input.beginFrame();
    EXPECT_FALSE(input.getKey("Space"));
    RenderList list;
    c.draw(list);
    EXPECT_TRUE(list.items().empty());
}

TEST(OnScreenControls, FingersHoldArrowsAndButtonsOnTheOnScreenLayer) {
    OnScreenControls c;
    c.setVisible(true);
    Input input;
    EXPECT_TRUE(c.press(1, centreOf(c, Control::Left), input));
    EXPECT_TRUE(c.press(2, centreOf(c, Control::Jump), input));
    EXPECT_FALSE(c.press(3, {600, 100}, input));  // the middle of the screen is the game's
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.getKeyDown("Space"));
    // Only the virtual input sees them: the device layer stays untouched.
    EXPECT_FLOAT_EQ(input.deviceAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.deviceButton("Space"));

    // Sliding from left to right steers; sliding off lets go.
    c.move(1, centreOf(c, Control::Right), input);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.0f);
    // Finger 1 is still down when the axis returns to 0; only finger 2 is released. getKeyUp()
    // needs Space to have been held in the frame before, which the beginFrame() after the slide
    // provides.
    c.move(1, {600, 100}, input);
    c.release(2, input);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.getKeyUp("Space"));
}

// Both calls come before beginFrame(), so reading only the final state would lose the tap. The
// press must last exactly one frame. Finger 7 is used for both buttons, so its release has to free
// the id for the next press.
TEST(OnScreenControls, ATapBetweenTwoFramesStillPresses) {
    OnScreenControls c;
    c.setVisible(true);
    Input input;
    for (Control which : {Control::Talk, Control::Fire}) {
        c.press(7, centreOf(c, which), input);
        c.release(7, input);
    }
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("E"));
    EXPECT_TRUE(input.getKeyDown("Delete"));
    input.beginFrame();
    EXPECT_FALSE(input.getKey("E"));
}

// Without it a touch player has no way into the pause menu.
TEST(OnScreenControls, ThePauseButtonPressesEscape) {
    OnScreenControls c;
    c.setVisible(true);
    Input input;
    c.press(3, centreOf(c, Control::Pause), input);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("Escape"));
    c.release(3, input);
    input.beginFrame();
    EXPECT_FALSE(input.getKey("Escape"));
}

TEST(OnScreenControls, UpAndDownAndReleasingEverything) {
    OnScreenControls c;
    c.setVisible(true);
    Input input;
    c.press(1, centreOf(c, Control::Down), input);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1.0f);
    c.press(2, centreOf(c, Control::Up), input);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);  // both held cancel
    // The axis was already 0 with both arrows held, so it proves nothing alone. With isHeld(Up)
    // false, though, a Down left held would give -1; the two checks together show that both
    // fingers were let go.
    c.releaseAll(input);
    input.beginFrame();
    EXPECT_FALSE(c.isHeld(Control::Up));
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
}

TEST(OnScreenControls, EachButtonNamesTheKeyItPresses) {
    const OnScreenControls c;
    const struct {
        const char* key;
        // The lookup goes by the key pressed, not by the label: "Space" gives "Jump", but "Jump"
        // itself gives an empty string, as does a key that no control presses.
        const char* label;
    } cases[] = {{"E", "Talk"}, {"Space", "Jump"}, {"Delete", "Fire"}, {"Escape", "II"}, {"Submit", ""}, {"Jump", ""}};
    for (const auto& k : cases) EXPECT_EQ(c.labelFor(k.key), k.label) << k.key;
}

TEST(OnScreenControls, ControlsSitInsideTheScreenApartAndDrawOnTheOverlay) {
    OnScreenControls c;
    c.setVisible(true);
    const auto& places = c.places();
    ASSERT_EQ(places.size(), 8u);
    for (size_t i = 0; i < places.size(); ++i) {
        const UiRect& r = places[i].rect;
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, 1200.0f);
        EXPECT_LE(r.y + r.height, 575.0f);
        // Starting at i + 1 compares each pair once: 28 pairs for 8 controls.
        for (size_t k = i + 1; k < places.size(); ++k) {
            const UiRect& o = places[k].rect;
            // The comparisons are strict, so rectangles that merely share an edge do not count as
            // overlapping.
            const bool overlap =
                r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height;
            EXPECT_FALSE(overlap) << places[i].label << " and " << places[k].label;
        }
    }
    RenderList list;
    Input input;
    c.press(1, centreOf(c, Control::Jump), input);
    c.draw(list);
    ASSERT_EQ(list.items().size(), 2 * places.size());  // a backing and a mark or a label each
    for (const DrawItem& d : list.items()) EXPECT_EQ(d.layer, DrawItem::Layer::Overlay);
    // The held one is brighter than the rest.
    float jumpAlpha = 0, leftAlpha = 0;
    // Relies on draw() adding items in the order of places(), the backing first: control i has its
    // backing at 2 * i and its mark or label at 2 * i + 1.
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].control == Control::Jump) jumpAlpha = list.items()[2 * i].color.a;
        if (places[i].control == Control::Left) leftAlpha = list.items()[2 * i].color.a;
    }
    EXPECT_GT(jumpAlpha, leftAlpha);
}

}  // namespace
}  // namespace bm
