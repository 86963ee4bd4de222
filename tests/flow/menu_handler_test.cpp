/*
 * Calls the menu's two operations by name, as a button binding would, and checks their effects on
 * the application and on the active scene.
 */
#include "flow/menu_handler.h"

#include <gtest/gtest.h>

#include "core/platform/application_control.h"
#include "flow/flow_fixture.h"

namespace bm {
namespace {

using test::FlowTest;

class MenuHandlerTest : public FlowTest {
protected:
    GameObject& menu() { return *f.find("Menu"); }
};

TEST_F(MenuHandlerTest, ItsButtonsLoadTheirSceneAtOnceWithoutTheLoaderOrQuit) {
    enter("MainMenu", R"({"name": "Menu", "components": [{"type": "MenuHandler", "fields": {"whichScene": "Level2"}}]})");
    f.step();
    // Quitting only records a request, so frames still run for the scene load tested after it.
    EXPECT_EQ(f.engine().types().invoke(menu(), "QuitGame", {}), 1);
    EXPECT_TRUE(f.engine().system<ApplicationControl>()->quitRequested());
    EXPECT_EQ(f.engine().types().invoke(menu(), "LoadScene", {}), 1);
    f.step();
    EXPECT_EQ(scene(), "Level2") << "a plain load, in the same frame";
}

}  // namespace
}  // namespace bm
