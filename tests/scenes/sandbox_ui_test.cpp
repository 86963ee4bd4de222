/*
 * Drives the Sandbox's HUD and menus through scripted keys and pointer clicks, then reads the
 * outcome from the scene objects, the clock, the store and the sounds heard. A script queues input
 * by frame number, counted from the moment it is given, and takes effect only as the following
 * steps run those frames. State meant to outlast the level is checked by loading the scene again
 * and looking up its objects afresh.
 */
#include "core/render/sprite.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

using test::SandboxTest;

// Screen points (pixels, y down) of the Sandbox HUD's buttons on its 1200 × 575 canvas.
constexpr const char* kFlyPanelClose = "600 347";
constexpr const char* kFlyButton = "1116 519";
constexpr const char* kPauseResume = "600 227";

// A click spans three frames: the button goes down in frame 1 and up in frame 3, so callers must
// step at least three frames before they look at the result.
std::string press(const char* point) {
    return std::string("1 pointer ") + point + "\n1 button 0 down\n3 button 0 up\n";
}

TEST_F(SandboxTest, TheFlyTriggerOpensItsPanelAndClosingItGrantsTheAbilityForGood) {
    // anyObject also finds inactive objects, which the closed panel needs; f.find returns null for
    // hidden ones, so below it doubles as a visibility check.
    GameObject& panel = *anyObject("FlyPanel");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(f.find("FlyButton")) << "hidden until the ability is gained";
    EXPECT_TRUE(f.find("FriendBefore"));
    EXPECT_FALSE(f.find("FriendAfter"));

    standAt(35.0f, kFloor);
    // Both sound checks count from this frame, so the second list still holds the opening sound
    // before the closing one.
    const uint64_t from = frame();
    f.script("1 axis Horizontal 1\n40 axis Horizontal 0");
    f.step(60);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"ui_open"}));

    f.script(press(kFlyPanelClose));
    f.step(4);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(f.find("FlyButton"));
    EXPECT_FALSE(f.find("FlyTrigger"));
    EXPECT_TRUE(NewPlayer::isFlyOn);
    EXPECT_EQ(store().getInt("IsFlyOn", 0), 1);
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"ui_open", "ui_close"}));

    // The next start of the level shows the gained ability from the first frame.
    f.engine().scenes().loadScene("Sandbox");
    f.step(2);
    EXPECT_TRUE(f.find("FlyButton"));
    EXPECT_FALSE(f.find("FlyTrigger"));
    EXPECT_FALSE(f.find("FriendBefore"));
    EXPECT_TRUE(f.find("FriendAfter"));
}

TEST_F(SandboxTest, TheFlyButtonJumpsFromTheAir) {
    // The flag must be in the store before the level loads, because the button's visibility is
    // settled at the start.
    store().setInt("IsFlyOn", 1);
    loadSandbox();
    ASSERT_TRUE(f.find("FlyButton"));
    standAt(-5.0f, kFloor);
    f.script("1 tap Space");
    f.step(30);
    ASSERT_FALSE(player().grounded);
    // Guards the last check: with the Space jump already slower than 17, a reading of exactly 17
    // can only come from the button.
    ASSERT_LT(player().velocity.y, 17.0f);
    f.script(press(kFlyButton));
    // Stops on the frame of the release, before further frames of gravity can pull the speed below
    // 17.
    f.step(3);
    EXPECT_FLOAT_EQ(player().velocity.y, 17.0f);
}

TEST_F(SandboxTest, EscapeOpensThePauseMenuEvenWhileFrozenAndEveryWayOutRestartsTime) {
    GameObject& pause = *anyObject("PausePanel");
    player().Freeze(true);
    const uint64_t from = frame();
    f.script("1 tap Escape");
    f.step(2);
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_EQ(f.engine().clock().timeScale(), 0.0f);
    f.script(press(kPauseResume));
    f.step(4);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_EQ(f.engine().clock().timeScale(), 1.0f);
    // Resuming is heard as ui_open too, so one opening and one resume give the same name twice.
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"ui_open", "ui_open"}));

    // With the keys alone: the first Enter shows the focus on Resume, the second presses it.
    f.script("1 tap Escape\n4 tap Submit\n8 tap Submit");
    f.step(10);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_EQ(f.engine().clock().timeScale(), 1.0f);

    // The click waits until frame 3 because the panel must already be open from the Escape in
    // frame 1; press() would click too early. Seven steps leave two frames after the release for
    // the scene change.
    f.script("1 tap Escape\n3 pointer 600 367\n3 button 0 down\n5 button 0 up");
    f.step(7);
    EXPECT_EQ(f.engine().scenes().activeSceneName(), "LevelSelect");
    EXPECT_EQ(f.engine().clock().timeScale(), 1.0f);
}

TEST_F(SandboxTest, ThePausePanelStopsTheGameAndEscapeOrResumeClosesIt) {
    GameObject& pause = *anyObject("PausePanel");
    standAt(-5.0f, kFloor);
    const float x = position().x;
    // The axis stays held through the pause, so once the panel closes the player runs on without
    // new input. The Space at frame 20 falls well inside the pause.
    f.script("1 tap Escape\n1 axis Horizontal 1\n20 tap Space");
    f.step(40);
    ASSERT_TRUE(pause.activeSelf());
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 0.0f);
    EXPECT_NEAR(position().x, x, 0.2f) << "the world stands still under the panel";
    EXPECT_TRUE(player().grounded) << "no jump while paused";
    // Frames still run while paused, but the game's time must not advance at all, hence the exact
    // comparison.
    const double t = f.engine().clock().preciseTime();
    f.step(10);
    EXPECT_EQ(f.engine().clock().preciseTime(), t);

    // Escape closes it and the game goes on; the Resume button does the same.
    f.script("1 tap Escape");
    f.step(3);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    f.step(10);
    EXPECT_GT(position().x, x + 0.5f);
    EXPECT_TRUE(player().grounded) << "the Space pressed under the panel was not kept for later";
    f.script("1 tap Escape\n1 axis Horizontal 0");
    f.step(3);
    ASSERT_TRUE(pause.activeSelf());
    f.script(press(kPauseResume));
    f.step(4);
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(logProblems(), "");
}

TEST_F(SandboxTest, CoinsCountUpOnTheHudAndAreStoredForTheNextStart) {
    Text& label = *hud().coinsMesh;
    EXPECT_EQ(label.text, "0");
    // The count is set directly, with no pick-up involved, so the HUD has to notice the change by
    // itself.
    player().coins = 5;
    f.stepSeconds(1.5f);
    EXPECT_EQ(label.text, "5");
    EXPECT_EQ(store().getInt("NumberOfCoins", 0), 5);
    f.engine().scenes().loadScene("Sandbox");
    f.step(2);
    EXPECT_EQ(player().coins, 5);
    // Two frames are too few for a visible count-up, so the label must start at the stored total.
    // It is fetched through hud() again because the earlier reference belongs to the previous
    // load.
    EXPECT_EQ(hud().coinsMesh->text, "5");
    EXPECT_TRUE(stepUntil([&] { return hudAnimator().currentStateName() == "gem"; }, 2))
        << "the pulse of the scene's first frame";

    // A single coin once the count has settled is pulsed and stored too, so the next start keeps it.
    f.stepSeconds(2.0f);
    // The two seconds before this let the start-up pulse end; otherwise the wait for "gem" could
    // be met by the old pulse instead of the new coin's.
    player().coins = 6;
    EXPECT_TRUE(stepUntil([&] { return hudAnimator().currentStateName() == "gem"; }, 30));
    f.stepSeconds(2.0f);
    EXPECT_EQ(store().getInt("NumberOfCoins", 0), 6);
    f.engine().scenes().loadScene("Sandbox");
    f.step(2);
    EXPECT_EQ(player().coins, 6);
}

TEST_F(SandboxTest, TheItemSlotShowsTheLastItemWithAnImageAndBlanksBackToItsAuthoredSprite) {
    GameManager& manager = *GameManager::Instance(f.engine());
    Image& slot = *f.find("ItemSlot")->getComponent<Image>();
    ASSERT_TRUE(hud().blankUI);
    EXPECT_EQ(hud().blankUI->name, "hud_slot_blank");
    EXPECT_EQ(slot.sprite, "hud_slot_blank") << "the start-up flamethrower has no image";
    std::string error;
    manager.GetInventoryItem("key", f.engine().assets().get<Sprite>("hud_item_key", error));
    EXPECT_EQ(slot.sprite, "hud_item_key") << error;
    // The item removed is not the one on show, yet the slot goes blank: a removal does not fall
    // back to the image of an item still held.
    manager.RemoveInventoryItem("flamethrower");
    EXPECT_EQ(slot.sprite, "hud_slot_blank") << "blank although the key is still held";
    EXPECT_TRUE(manager.holds("key"));
}

}  // namespace
}  // namespace bm
