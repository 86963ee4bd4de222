/*
 * Checks the menu's restore panel: opening and closing only click and show or hide it, while the
 * restore wipes the whole store, hides the panel and loads the scene anew. The wipe is immediate
 * but the reload waits for the next step, so the checks are split around that step.
 */
#include "state/game_restore.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "state/save_manager.h"

namespace bm {
namespace {

using GameRestoreTest = test::FlowTest;

TEST_F(GameRestoreTest, TheWipeDeletesEveryKeyClicksHidesThePanelAndReloadsTheScene) {
    for (const char* key : {"NumberOfCoins", "IsFlyOn", "IsUmbrellaOn", "levelAt", "IsPicture4On", "ErCoins"})
        store().setInt(key, 7);
    enter("MainMenu", R"({"id": "click", "name": "Click", "components": [{"type": "AudioSource", "fields": {"clip": "click"}}]},
                         {"id": "panel", "name": "RestorePanel", "active": false},
                         {"name": "Menu", "components": [{"type": "GameRestore",
                            "fields": {"UIClick": {"ref": "click"}, "RestoreUI": {"ref": "panel"}}}]},
                         {"name": "Marker"})");
    f.step();
    GameRestore& restore = *f.find("Menu")->getComponent<GameRestore>();
    restore.OpenRestoreUI();
    EXPECT_TRUE(f.find("RestorePanel"));
    restore.CloseRestoreUI();
    EXPECT_FALSE(f.find("RestorePanel"));
    EXPECT_EQ(timesHeard("click"), 2);
    EXPECT_EQ(store().getInt("levelAt", 0), 7) << "closing the panel wipes nothing";

    restore.OpenRestoreUI();
    // Set by hand so that the check after the wipe can tell a cleared store from a cleared static.
    SaveManager::isPicture4On = true;
    restore.RestoreGame();
    EXPECT_FALSE(f.find("RestorePanel"));
    // Open, close, open again and restore have clicked once each, which makes 4.
    EXPECT_EQ(timesHeard("click"), 4);
    EXPECT_TRUE(store().store().entries().empty());
    EXPECT_TRUE(SaveManager::isPicture4On) << "the statics wait for their owners";
    f.step();
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_FALSE(f.find("Marker")) << "the scene was loaded again";
}

}  // namespace
}  // namespace bm
