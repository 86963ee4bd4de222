/*
 * Runs pointer and keyboard input through the whole UI system and checks which widget reacts.
 * Scenes are assembled as JSON, loaded into a fixture, and driven by scripts that place each input
 * on a numbered frame. Widgets answer by calling operations on a probe object with id "p", whose
 * record of calls is what most tests compare. Stepping only part of a script lets a test look at
 * the state between a press and its release.
 */
#include "core/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>

#include "core/engine/engine.h"
#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/slider.h"
#include "support/scene_fixture.h"
#include "ui_probe.h"

namespace bm {
namespace {

using Json = nlohmann::json;
using test::UiProbe;

// A widget object: a centred rect of `size` pixels at `offset` from the canvas centre.
Json widget(const std::string& name, Json components, Vec2 size = {200, 50}, Vec2 offset = {0, 0}) {
    // Going in at the front makes the RectTransform component 0. Tests that edit the JSON
    // afterwards rely on this index.
    components.insert(
        components.begin(),
        Json{{"type", "RectTransform"}, {"fields", {{"size", {size.x, size.y}}, {"offset", {offset.x, offset.y}}}}});
    return {{"name", name}, {"components", components}};
}

// The components end up as RectTransform, Image, Button, so a test reaches the button's fields at
// index 2. The Image gives presses something to land on, and a click calls Hit(hit) on the probe.
Json button(const std::string& name, int hit, bool interactable = true) {
    return widget(
        name, Json::array(
                  {Json{{"type", "Image"}},
                   Json{{"type", "Button"},
                        {"fields",
                         {{"interactable", interactable},
                          {"onClick",
                           Json::array({{{"target", {{"ref", "p"}}}, {"operation", "Hit"}, {"argument", hit}}})}}}}}));
}

Json canvas(const std::string& name, int order, Json children) {
    return {{"name", name},
            {"components", Json::array({Json{{"type", "Canvas"}, {"fields", {{"sortingOrder", order}}}}})},
            {"children", children}};
}

// The base fixture registers UiProbe and adds the probe object in load(). Tests that need a fresh
// scene for each case build their own fixture and must do both by hand.
class UiSystemTest : public test::UiProbeTest {
protected:
    // A press at one point and a release at another, with a frame between.
    void click(Vec2 at, Vec2 releaseAt) {
        // Press in frame 1, move and release in frame 3, and one more frame so the result has been
        // handled before the test looks.
        f.script("1 pointer " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n1 button 0 down\n" +
                 "3 pointer " + std::to_string(releaseAt.x) + " " + std::to_string(releaseAt.y) + "\n3 button 0 up");
        f.step(4);
    }
    void click(Vec2 at) { click(at, at); }
    // The middle of the 1200 by 575 canvas, where a widget with no offset is centred.
    static constexpr Vec2 kCentre{600, 287.5f};
};

// Opens a panel when Escape goes down, as the player opens its pause menu.
class PanelOpener : public Behaviour {
public:
    // Not owned, and must be set before Escape is pressed, because update() uses it unchecked.
    GameObject* panel = nullptr;
    void update() override {
        if (engine().input().getKeyDown("Escape")) panel->setActive(true);
    }
};

// A button with a shortcut key: the key clicks it, but not in the frame the button appeared
// (the press that opened its panel), nor while it is hidden or not interactable.
TEST_F(UiSystemTest, AShortcutKeyClicksAButtonShownSinceAnEarlierFrame) {
    Json resume = button("Resume", 7);
    // Component 2 is the Button, after the RectTransform and the Image.
    resume["components"][2]["fields"]["shortcut"] = "Escape";
    Json panel = canvas("Panel", 0, Json::array({resume}));
    panel["active"] = false;
    load(Json::array({panel}));
    GameObject* root = nullptr;
    // The panel starts inactive, so it is picked by name from all the objects in the graph.
    for (GameObject* o : f.engine().graph().objects())
        if (o->name == "Panel") root = o;
    ASSERT_NE(root, nullptr);
    // The opener sits outside the panel, so its update runs while the panel is still inactive.
    f.object("Opener").addComponent<PanelOpener>().panel = root;
    f.step();
    f.script("1 tap Escape");
    f.step(2);
    EXPECT_TRUE(root->activeSelf()) << "the first press opened it";
    EXPECT_TRUE(calls().empty()) << "and did not also click it";
    // Escape in frame 3 finds a button shown since an earlier call and clicks it once. The E in
    // frame 6 must add nothing.
    f.script("3 tap Escape\n6 tap E");
    f.step(8);
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit 7"}) << "one click for one press; other keys do nothing";
    root->getComponentInChildren<Button>()->interactable = false;
    f.script("1 tap Escape");
    f.step(3);
    // Still the one click from before, since the button no longer accepts its key.
    EXPECT_EQ(calls().size(), 1u);
}

// The options over the pause menu: Escape goes back from the options only, and the pause
// menu's own Escape (resume) waits until the modal panel above it is gone.
TEST_F(UiSystemTest, AShortcutUnderAModalCanvasWaitsUntilThatCanvasCloses) {
    Json resume = button("Resume", 1);
    resume["components"][2]["fields"]["shortcut"] = "Escape";
    Json back = button("Back", 2);
    back["components"][2]["fields"]["shortcut"] = "Escape";
    Json pause = canvas("Pause", 50, Json::array({resume}));
    // Both canvases are modal, but Options has order 60 against 50, so it is the one that shuts
    // the other out.
    pause["components"][0]["fields"]["modal"] = true;
    Json options = canvas("Options", 60, Json::array({back}));
    options["components"][0]["fields"]["modal"] = true;
    load(Json::array({pause, options}));
    // One frame passes before the key, because a shortcut is ignored in the frame its button
    // appears.
    f.step();
    f.script("1 tap Escape");
    f.step(2);
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit 2"});
    // With Options gone, Pause is the top modal canvas and the same key reaches Resume.
    f.findAny("Options")->setActive(false);
    f.script("1 tap Escape");
    f.step(2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hit 2", "Hit 1"}));
}

// The button covers x 500 to 700 and y 262.5 to 312.5. The left edge belongs to it and the right
// edge does not, so a press at 500 clicks and one at 700 misses. A click needs both the press and
// the release inside; where the pointer went in between does not matter.
TEST_F(UiSystemTest, APressAndReleaseInsideClicksOnce) {
    load(Json::array({canvas("Canvas", 0, Json::array({button("Resume", 7)}))}));
    struct Case {
        const char* what;
        const char* script;
        size_t clicks;
    } cases[] = {
        {"press and release inside", "1 pointer 600 290\n1 button 0 down\n3 button 0 up", 1},
        {"tap between two frames", "1 pointer 600 290\n1 button 0 down\n1 button 0 up", 1},
        {"release outside", "1 pointer 600 290\n1 button 0 down\n2 pointer 900 290\n3 button 0 up", 0},
        {"slide off and back",
         "1 pointer 600 290\n1 button 0 down\n2 pointer 900 290\n3 pointer 650 300\n"
         "4 button 0 up",
         1},
        {"press outside, release inside", "1 pointer 900 290\n1 button 0 down\n2 pointer 600 290\n3 button 0 up", 0},
        {"secondary button", "1 pointer 600 290\n1 button 1 down\n3 button 1 up", 0},
        {"just outside the right edge", "1 pointer 700 290\n1 button 0 down\n3 button 0 up", 0},
        {"on the left edge", "1 pointer 500 290\n1 button 0 down\n3 button 0 up", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one scene, so the record is emptied before each.
        calls().clear();
        f.script(c.script);
        // The latest release is in frame 4, so six frames finish every script and leave the mouse
        // button up for the next row.
        f.step(6);
        EXPECT_EQ(calls().size(), c.clicks);
        // Guards front(), which must not be called on an empty list.
        if (c.clicks) {
            EXPECT_EQ(calls().front(), "Hit 7");
        }
    }
}

// isPressed() follows the pointer while the mouse button is held: true in frame 1, false in frame
// 2 when the pointer is at 900, and true again in frame 4 when it is back. The click itself comes
// with the release in frame 5.
TEST_F(UiSystemTest, TheClickRunsOnReleaseNotOnPress) {
    load(Json::array({canvas("Canvas", 0, Json::array({button("Resume", 7)}))}));
    Button* b = f.find("Resume")->getComponent<Button>();
    f.script("1 pointer 600 290\n1 button 0 down\n2 pointer 900 290\n4 pointer 600 290\n5 button 0 up");
    f.step(1);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(b->isPressed());
    f.step(1);
    EXPECT_FALSE(b->isPressed()) << "the pointer slid off";
    // Runs frames 3 and 4; the pointer comes back in the second of them.
    f.step(2);
    EXPECT_TRUE(b->isPressed());
    f.step(1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit 7"});
}

TEST_F(UiSystemTest, NothingClicksWhenTheButtonOrItsCanvasCannotTakePresses) {
    struct Case {
        const char* what;
        // Applied after the scene is loaded and before its first frame, so the press never meets a
        // working button.
        std::function<void(test::SceneFixture&)> spoil;
    } cases[] = {
        {"button not interactable",
         [](test::SceneFixture& fx) { fx.find("Resume")->getComponent<Button>()->interactable = false; }},
        {"button disabled",
         [](test::SceneFixture& fx) { fx.find("Resume")->getComponent<Button>()->setEnabled(false); }},
        {"button object inactive", [](test::SceneFixture& fx) { fx.find("Resume")->setActive(false); }},
        {"canvas object inactive", [](test::SceneFixture& fx) { fx.find("Canvas")->setActive(false); }},
        {"canvas disabled",
         [](test::SceneFixture& fx) { fx.find("Canvas")->getComponent<Canvas>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its scene, so it gets a fixture of its own.
        test::SceneFixture local;
        local.engine().types().add<UiProbe>("UiProbe");
        Json roots =
            Json::array({canvas("Canvas", 0, Json::array({button("Resume", 7)})),
                         {{"id", "p"}, {"name", "Probe"}, {"components", Json::array({{{"type", "UiProbe"}}})}}});
        local.load(Json{{"objects", roots}}.dump());
        c.spoil(local);
        local.script("1 pointer 600 290\n1 button 0 down\n3 button 0 up");
        local.step(4);
        EXPECT_TRUE(local.find("Probe")->getComponent<UiProbe>()->calls.empty());
    }
}

// Two frames run with the press held, then the button is switched off, and the release falls in
// frame 3. Whether a button may click is therefore decided at the release as well as at the press.
TEST_F(UiSystemTest, AButtonSwitchedOffBetweenPressAndReleaseDoesNotClick) {
    load(Json::array({canvas("Canvas", 0, Json::array({button("Resume", 7)}))}));
    f.script("1 pointer 600 290\n1 button 0 down\n3 button 0 up");
    f.step(2);
    f.find("Resume")->getComponent<Button>()->interactable = false;
    f.step(2);
    EXPECT_TRUE(calls().empty());
}

// Every case presses the same point, (600, 290), where the centred widgets overlap, so only the
// drawing order decides who is hit. The topmost raycast target takes the press even if it cannot
// act on it: a plain image or a button that is not interactable leaves the one below unclicked,
// and the expected list is empty.
TEST_F(UiSystemTest, TheTopmostWidgetTakesThePress) {
    struct Case {
        const char* what;
        Json roots;
        std::vector<std::string> calls;
    } cases[] = {
        {"higher sorting order wins",
         Json::array({canvas("Top", 5, Json::array({button("A", 1)})), canvas("Low", 0, Json::array({button("B", 2)}))}),
         {"Hit 1"}},
        {"sorting order, not creation order",
         Json::array({canvas("Low", 0, Json::array({button("A", 1)})), canvas("Top", 5, Json::array({button("B", 2)}))}),
         {"Hit 2"}},
        {"equal orders: the later canvas is on top",
         Json::array({canvas("One", 0, Json::array({button("A", 1)})), canvas("Two", 0, Json::array({button("B", 2)}))}),
         {"Hit 2"}},
        {"the later sibling is drawn over the earlier", Json::array({canvas("C", 0, Json::array({button("A", 1), button("B", 2)}))}),
         {"Hit 2"}},
        {"a panel image above blocks the button under it",
         Json::array({canvas("Hud", 0, Json::array({button("A", 1)})),
                      canvas("Pause", 3, Json::array({widget("Panel", Json::array({{{"type", "Image"}}}), {1200, 575})}))}),
         {}},
        {"an image that is no raycast target lets presses through",
         Json::array({canvas("Hud", 0, Json::array({button("A", 1)})),
                      canvas("Pause", 3,
                             Json::array({widget("Panel",
                                                 Json::array({{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}),
                                                 {1200, 575})}))}),
         {"Hit 1"}},
        {"a disabled button above still blocks",
         Json::array({canvas("C", 0, Json::array({button("A", 1), button("B", 2, false)}))}), {}},
        {"a small button elsewhere does not block", Json::array({canvas("C", 0, Json::array({button("A", 1), [] {
                                                                    // The offset moves B's centre to x 1000, so it spans
                                                                    // 900 to 1100 and is clear of the press at 600.
                                                                    Json b = button("B", 2);
                                                                    b["components"][0]["fields"]["offset"] = {400, 0};
                                                                    return b;
                                                                }()}))}),
         {"Hit 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SceneFixture local;
        local.engine().types().add<UiProbe>("UiProbe");
        // Copied because the case is const and the probe object has to be added to its roots.
        Json roots = c.roots;
        roots.push_back({{"id", "p"}, {"name", "Probe"}, {"components", Json::array({{{"type", "UiProbe"}}})}});
        local.load(Json{{"objects", roots}}.dump());
        local.script("1 pointer 600 290\n1 button 0 down\n3 button 0 up");
        local.step(4);
        EXPECT_EQ(local.find("Probe")->getComponent<UiProbe>()->calls, c.calls);
    }
}

TEST_F(UiSystemTest, APressOnAButtonsIconReachesTheButton) {
    Json b = button("Resume", 7);
    // The icon lies over the middle of the button, covering x 580 to 620, so the press at the
    // centre lands on the icon. It has no Button of its own, and the press must pass up to its
    // parent.
    b["children"] = Json::array({widget("Icon", Json::array({{{"type", "Image"}}}), {40, 40})});
    load(Json::array({canvas("Canvas", 0, Json::array({b}))}));
    click(kCentre);
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit 7"});
}

TEST_F(UiSystemTest, ButtonsWorkWhileTheGameIsPaused) {
    load(Json::array({canvas("Canvas", 0, Json::array({button("Resume", 7)}))}));
    // A time scale of 0 stops game time but not the frames, and a pause menu depends on its
    // buttons still answering.
    f.engine().clock().setTimeScale(0.0f);
    click(kCentre);
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit 7"});
}

TEST_F(UiSystemTest, ASliderFollowsTheDragWithinItsRange) {
    // The binding gives no argument, so the probe receives the slider's new value. The record
    // shows it with six decimals, as std::to_string prints a float.
    Json slider = widget(
        "Volume",
        Json::array({{{"type", "Slider"},
                      {"fields",
                       {{"minValue", 0},
                        {"maxValue", 10},
                        {"onValueChanged", Json::array({{{"target", {{"ref", "p"}}}, {"operation", "Scale"}}})}}}}}),
        {400, 20});
    load(Json::array({canvas("Canvas", 0, Json::array({slider}))}));
    Slider* s = f.find("Volume")->getComponent<Slider>();
    // The rect spans x 400..800.
    f.script(
        "1 pointer 500 287\n1 button 0 down\n2 pointer 700 900\n3 pointer 1100 287\n4 button 0 up\n"
        "5 pointer 400 287");
    // The press alone sets the value: (500 - 400) / 400 of the range 0 to 10 is 2.5.
    f.step(1);
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    f.step(1);
    EXPECT_FLOAT_EQ(s->value(), 7.5f) << "the drag follows x even off the slider";
    // The pointer is at 1100, past the right end, so the value stops at the maximum.
    f.step(1);
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    // Runs the release in frame 4 and the move to x 400 in frame 5. A drag still going on would
    // bring the value down to 0.
    f.step(3);
    EXPECT_FLOAT_EQ(s->value(), 10.0f) << "released: pointer moves do nothing";
    EXPECT_EQ(calls(), (std::vector<std::string>{"Scale 2.500000", "Scale 7.500000", "Scale 10.000000"}));
}

// Canvases come in rising sorting order, so Low at -1 is listed before Top at 4. Inside a canvas
// the walk goes down into children before the next sibling, which puts B's Icon ahead of C.
TEST_F(UiSystemTest, DrawOrderListsActiveCanvasesBottomFirstAndWidgetsParentsFirst) {
    Json b = button("B", 2);
    b["children"] = Json::array({widget("Icon", Json::array({{{"type", "Image"}}}))});
    load(Json::array({canvas("Top", 4, Json::array({button("A", 1)})),
                      canvas("Low", -1, Json::array({b, button("C", 3)})), canvas("Hidden", 9, Json::array())}));
    // Switched off before the listing, since canvases that are not active are left out of it.
    f.find("Hidden")->setActive(false);
    UiSystem* ui = f.engine().system<UiSystem>();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> order;
    for (Canvas* c : ui->canvasesInDrawOrder())
        for (GameObject* w : UiSystem::widgetsInDrawOrder(*c)) order.push_back(c->gameObject().name + "/" + w->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Low/B", "Low/Icon", "Low/C", "Top/A"}));
}

}  // namespace
}  // namespace bm
