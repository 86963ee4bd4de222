// Keyboard and pad focus of the UI system: which button holds it, how the
// axes move it, what presses it, and how a modal panel keeps it.
#include <gtest/gtest.h>

#include <string>

#include "core/engine/engine.h"
#include "core/render/render_list.h"
#include "core/ui/button.h"
#include "core/ui/ui_system.h"
#include "support/scene_fixture.h"
#include "ui_probe.h"

namespace bm {
namespace {

using Json = nlohmann::json;
using test::UiProbe;

// Builds a button of 200 by 50 whose click calls Hit(hit) on the object with id "p", so the scene
// must also hold that object.
Json button(const std::string& name, int hit, Vec2 offset, Json extra = Json::object()) {
    Json fields = {{"onClick", Json::array({{{"target", {{"ref", "p"}}}, {"operation", "Hit"}, {"argument", hit}}})}};
    // Keys in extra are merged last and win over the defaults, which is how a test makes one
    // button not interactable.
    fields.update(extra);
    return {{"name", name},
            {"components", Json::array({Json{{"type", "RectTransform"},
                                             {"fields", {{"size", {200, 50}}, {"offset", {offset.x, offset.y}}}}},
                                        Json{{"type", "Image"}}, Json{{"type", "Button"}, {"fields", fields}}})}};
}

// A higher order puts the canvas, and so its children, above the others.
Json canvas(const std::string& name, int order, Json children) {
    return {{"name", name},
            {"components", Json::array({Json{{"type", "Canvas"}, {"fields", {{"sortingOrder", order}}}}})},
            {"children", children}};
}

// A menu column (Play, Book, Quit from the top) with a button right of Book, and a
// modal panel (off) on a higher canvas: a full-screen backdrop with one button.
Json menu(Json playExtra = Json::object()) {
    // At 1200 by 575 the backdrop's Image covers the whole canvas, which is what puts the menu's
    // buttons out of reach once the panel is active.
    Json panel = {{"name", "Panel"},
                  {"active", false},
                  {"components", Json::array({Json{{"type", "RectTransform"}, {"fields", {{"size", {1200, 575}}}}},
                                              Json{{"type", "Image"}}})},
                  {"children", Json::array({button("Confirm", 9, {0, 200})})}};
    // Offsets run from the canvas centre at (600, 287.5), with y growing downwards. Play is
    // centred at y 187.5, Book at 287.5 and Quit at 387.5, while Side sits at (900, 297.5),
    // slightly lower than Book.
    return Json::array({canvas("Menu", 0,
                               Json::array({button("Play", 1, {0, -100}, playExtra), button("Book", 2, {0, 0}),
                                            button("Quit", 3, {0, 100}), button("Side", 4, {300, 10})})),
                        canvas("Modal", 5, Json::array({panel})),
                        {{"id", "p"}, {"name", "Probe"}, {"components", Json::array({{{"type", "UiProbe"}}})}}});
}

// Each test loads a menu, scripts input by frame number, steps the engine, and then reads who
// holds the focus and what the probe recorded.
class UiFocusTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // The type has to be registered before load(), since the scene JSON names it.
    void SetUp() override { f.engine().types().add<UiProbe>("UiProbe"); }
    void load(Json roots) { f.load(Json{{"objects", roots}}.dump()); }
    std::string focused() {
        Button* b = f.engine().system<UiSystem>()->focused();
        return b ? b->gameObject().name : "none";
    }
    // Needs load() first, because the Probe object comes with the menu.
    std::vector<std::string>& calls() { return f.find("Probe")->getComponent<UiProbe>()->calls; }
};

// The rows share one scene, and each starts from the focus and axis position the row before it
// left. That is why most rows first bring the axis back to 0: a push counts once, and the axis
// must return before the next one. A value of 0.6 counts as a push and 0.4 does not.
TEST_F(UiFocusTest, TheFirstButtonInReadingOrderTakesTheFocusAndTheAxesMoveItOneStepPerPush) {
    load(menu());
    f.step();
    EXPECT_EQ(focused(), "Play");
    struct Case {
        const char* script;
        const char* after;
    } cases[] = {
        {"1 axis Vertical -1", "Book"},           // down
        {"1 axis Vertical -1", "Book"},           // still held: no second step
        {"1 axis Vertical 0\n2 axis Vertical -0.9", "Quit"},
        {"1 axis Vertical 0\n2 axis Vertical -1", "Quit"},  // nothing further down
        {"1 axis Vertical 0\n2 axis Vertical 0.6", "Book"},  // up, a stick past half way
        {"1 axis Vertical 0\n2 axis Horizontal 1", "Side"},
        {"1 axis Horizontal 0\n2 axis Horizontal -1", "Book"},
        {"1 axis Horizontal 0\n2 axis Vertical 0.4", "Book"},  // under half way: no push
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Frame numbers count from this call, so every row can start at 1.
        f.script(c.script);
        f.step(3);
        EXPECT_EQ(focused(), c.after);
    }
}

TEST_F(UiFocusTest, SpaceAndSubmitPressTheFocusedButtonOnce) {
    load(menu());
    // The axis moves the focus from Play to Book and stays held without a second step. Submit is
    // down from frame 6 to frame 9 yet gives one click, so the two entries are one from Space and
    // one from Submit.
    f.script("1 axis Vertical -1\n3 tap Space\n6 key Submit down\n9 key Submit up");
    f.step(12);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Hit 2", "Hit 2"}));
}

TEST_F(UiFocusTest, ButtonsThatCannotBeClickedOrAreNotNavigableAreSkipped) {
    // Play is the button that gets the extra field, so the first focus must pass over it to Book.
    // Each case has its own fixture, so the probe's record starts empty.
    for (Json extra : {Json{{"interactable", false}}, Json{{"navigable", false}}}) {
        SCOPED_TRACE(extra.dump());
        test::SceneFixture local;
        local.engine().types().add<UiProbe>("UiProbe");
        local.load(Json{{"objects", menu(extra)}}.dump());
        local.script("2 tap Space");
        local.step(3);
        Button* b = local.engine().system<UiSystem>()->focused();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->gameObject().name, "Book");
        EXPECT_EQ(local.find("Probe")->getComponent<UiProbe>()->calls, std::vector<std::string>{"Hit 2"});
    }
}

TEST_F(UiFocusTest, AModalPanelTakesTheFocusAndGivesItBackWhenItCloses) {
    load(menu());
    f.script("1 axis Vertical -1");
    f.step(2);
    ASSERT_EQ(focused(), "Book");
    for (GameObject* o : f.engine().graph().objects())
        if (o->name == "Panel") o->setActive(true);
    f.step();
    EXPECT_EQ(focused(), "Confirm") << "the backdrop covers the menu's buttons";
    // The axis goes back to 0 first so that the push up in frame 2 counts as a new one. Were the
    // covered menu reachable, that push could leave Confirm.
    f.script("1 axis Vertical 0\n2 axis Vertical 1\n4 tap Space");
    f.step(5);
    EXPECT_EQ(focused(), "Confirm") << "the covered buttons cannot be reached";
    EXPECT_EQ(calls(), std::vector<std::string>{"Hit 9"});
    f.find("Panel")->setActive(false);
    f.step();
    // The focus returns to the menu at its first button, not at Book, which held it before the
    // panel opened.
    EXPECT_EQ(focused(), "Play");
}

TEST_F(UiFocusTest, APointerPressGivesTheFocusAndTheRendererFramesTheFocusedButton) {
    load(menu());
    // Quit spans y 362.5 to 412.5, so a pointer at 390 is inside it. The focus has to leave Play,
    // where it would otherwise start.
    f.script("1 pointer 600 390\n1 button 0 down\n2 button 0 up");
    f.step(3);
    EXPECT_EQ(focused(), "Quit");
    RenderList list;
    list.build(f.engine());
    // The frame is expected as four items without a sprite, one for each side, drawn for the
    // button's own object in a colour with full red and little blue.
    int frameSides = 0;
    for (const DrawItem& d : list.items())
        if (d.object == f.find("Quit") && d.sprite == nullptr && d.color.r == 1.0f && d.color.b < 0.5f) ++frameSides;
    EXPECT_EQ(frameSides, 4);
}

}  // namespace
}  // namespace bm
