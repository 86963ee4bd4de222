/*
 * Switches a level's pause panel on and off and checks what that does to game time, the mouse
 * pointer, the opening sound and the active scene. Activating the panel is what pauses the game;
 * its menu methods are the ways out, and each has to set time running again.
 */
#include "flow/pause_menu.h"

#include <gtest/gtest.h>

#include "core/platform/application_control.h"
#include "flow/flow_fixture.h"

namespace bm {
namespace {

using test::FlowTest;

// A level's shared sound source and its pause panel (off).
constexpr const char* kLevel = R"(
  {"name": "GameManager", "components": [{"type": "AudioSource"}, {"type": "GameManager"}]},
  {"name": "PausePanel", "active": false, "components": [{"type": "PauseMenu", "fields": {"openSound": "open"}}]})";

class PauseMenuTest : public FlowTest {
protected:
    void SetUp() override {
        enter("Level3", kLevel);
        f.step();
        // The panel starts inactive and a search by name passes over inactive objects, so it is
        // picked out of the full object list.
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == "PausePanel") panel_ = o;
    }
    ApplicationControl& app() { return *f.engine().system<ApplicationControl>(); }
    PauseMenu& menu() { return *panel_->getComponent<PauseMenu>(); }
    GameObject* panel_ = nullptr;
};

TEST_F(PauseMenuTest, OpeningStopsTimeAndShowsThePointerAndResumingUndoesItWithTheSoundEachTime) {
    app().setPointerVisible(false);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        panel_->setActive(true);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(app().pointerVisible());
        // The sound plays on opening and on resuming: counts 1 and 2 in the first round, 3 and 4
        // in the second.
        EXPECT_EQ(timesHeard("open"), 2 * round - 1);
        f.step(3);
        menu().Unpause();
        EXPECT_FALSE(panel_->activeSelf());
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_FALSE(app().pointerVisible());
        EXPECT_EQ(timesHeard("open"), 2 * round);
        f.step();
    }
}

TEST_F(PauseMenuTest, EveryWayOutRunsAtTimeScaleOne) {
    struct Case {
        const char* what;
        void (PauseMenu::*way)();
        const char* sceneAfter;
        bool quits;
    } cases[] = {
        {"level select", &PauseMenu::MainMenu, "LevelSelect", false},
        {"restart", &PauseMenu::RestartLevel, "Level3", false},
        {"quit", &PauseMenu::Quit, "Level3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh level, because the way out before it may have replaced the scene
        // and the panel with it. Quit stands last: the rows share one application, and the first
        // two expect no quit request.
        SetUp();
        panel_->setActive(true);
        ASSERT_EQ(timeScale(), 0.0f);
        (menu().*c.way)();
        // Checked before the next frame, so time is already running when the scene changes.
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(app().quitRequested(), c.quits);
        f.step();
        EXPECT_EQ(scene(), c.sceneAfter);
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace bm
