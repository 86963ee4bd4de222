// The game's scene flow from the real content, headless: start-up and its intro, the main
// menu, the level select, a level and its exit through the loader, the picture book and the
// progress wipe.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/button.h"
#include "flow/loading_manager.h"
#include "player/new_player.h"
#include "scenes/sandbox_fixture.h"
#include "state/save_manager.h"

namespace bm {
namespace {

// Screen points (pixels, y down) of the buttons on the 1200 × 575 canvas.
constexpr Vec2 kPlay{600, 247.5f};
constexpr Vec2 kPictureBook{600, 317.5f};
constexpr Vec2 kReset{600, 387.5f};
constexpr Vec2 kResetYes{740, 347.5f};
constexpr Vec2 kBookClose{600, 499.5f};
constexpr Vec2 kLevel1{330, 247.5f};
constexpr Vec2 kKeepPicture{470, 437.5f};

class GameFlowTest : public test::SandboxTest {
protected:
    void SetUp() override {}
    void start(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(scene, error)) << error;
        f.step();
    }
    const std::string& scene() { return f.engine().scenes().activeSceneName(); }
    void click(Vec2 at) {
        f.script("1 pointer " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n1 button 0 down\n2 button 0 up");
        f.step(3);
    }
    bool reach(const std::string& name, float seconds) {
        return stepUntil([&] { return scene() == name; }, static_cast<int>(seconds * 60.0f));
    }
    // Per level button, '1' when it can be pressed.
    std::string openLevels() {
        std::string out;
        for (int k = 1; k <= 8; ++k) out += f.find("Level" + std::to_string(k) + "Button")->getComponent<Button>()->interactable ? '1' : '0';
        return out;
    }
    bool on(const std::string& name) { return f.find(name) != nullptr; }
};

TEST_F(GameFlowTest, StartUpMenusALevelAndItsExitOpenTheNextLevel) {
    start("Startup");
    ASSERT_TRUE(LoadingManager::Instance(f.engine()));
    const uint64_t introStart = frame();
    // The intro's video, then the title card for its 4 s (WaitTimer2), then the menu.
    ASSERT_TRUE(stepUntil([&] { return on("TitleCard") && f.find("TitleCard")->activeInHierarchy(); }, 15 * 60))
        << "the title card follows the intro";
    const double cardAt = static_cast<double>(frame() - introStart) / 60.0;
    EXPECT_GT(cardAt, 11.5) << "the whole intro plays";
    EXPECT_EQ(scene(), "Startup");
    ASSERT_TRUE(reach("MainMenu", 5.0f)) << "the title card moves on by itself";
    EXPECT_NEAR(static_cast<double>(frame() - introStart) / 60.0 - cardAt, 4.0, 0.1) << "the card stays 4 s";

    click(kPlay);
    ASSERT_TRUE(reach("LevelSelect", 1.0f));
    f.step();
    EXPECT_EQ(openLevels(), "10000000") << "a fresh store opens level 1 only";

    click(kLevel1);
    EXPECT_TRUE(LoadingManager::Instance(f.engine())->_loaderCanvas->activeSelf());
    ASSERT_TRUE(reach("Level1", 4.0f));
    f.step(30);
    EXPECT_EQ(logProblems(), "");

    // Next to the exit, walking into it: the level's memory follows, and the next level is open.
    standAt(141.5f, 4.0f);
    f.script("1 axis Horizontal 1");
    ASSERT_TRUE(reach("Mem1", 8.0f));
    f.script("1 axis Horizontal 0");
    f.step(2);
    EXPECT_EQ(store().getInt("levelAt", 0), 4);
    f.engine().scenes().loadScene("LevelSelect");
    ASSERT_TRUE(reach("LevelSelect", 1.0f));
    f.step();
    EXPECT_EQ(openLevels(), "11000000");
}

TEST_F(GameFlowTest, APictureTakenInALevelShowsInTheBookAndTheWipeBringsBackAFreshStore) {
    start("FlowTest");
    EXPECT_TRUE(on("GamePicture"));
    EXPECT_TRUE(on("ChildBefore"));
    f.script("1 axis Horizontal 1");
    ASSERT_TRUE(stepUntil([&] { return on("PictureUI"); }, 120)) << "walking to the picture shows it";
    f.script("1 axis Horizontal 0");
    click(kKeepPicture);
    EXPECT_FALSE(on("PictureUI"));
    EXPECT_TRUE(on("PictureBook")) << "the book opens on the new picture";
    EXPECT_TRUE(on("Page1Shown"));
    EXPECT_EQ(store().getInt("IsPicture1On", 0), 1);
    EXPECT_TRUE(SaveManager::isPicture1On);
    EXPECT_TRUE(on("BoxOpen"));

    // The level starts from now on with the picture taken and the child in its later form.
    f.engine().scenes().loadScene("FlowTest");
    f.step(2);
    EXPECT_FALSE(on("GamePicture"));
    EXPECT_FALSE(on("BoxClose"));
    EXPECT_TRUE(on("BoxOpen"));
    EXPECT_FALSE(on("ChildBefore"));
    EXPECT_TRUE(on("ChildAfter"));

    f.engine().scenes().loadScene("MainMenu");
    f.step(2);
    click(kPictureBook);
    EXPECT_TRUE(on("Page1Shown"));
    EXPECT_TRUE(on("Page2Hidden"));
    click(kBookClose);
    EXPECT_FALSE(on("PictureBook"));

    store().setInt("levelAt", 6);
    store().setInt("NumberOfCoins", 12);
    click(kReset);
    EXPECT_TRUE(on("RestorePanel"));
    click(kResetYes);
    f.step();
    EXPECT_TRUE(store().store().entries().empty());
    click(kPictureBook);
    EXPECT_TRUE(on("Page1Hidden")) << "the reloaded menu reads the empty store";
    EXPECT_FALSE(SaveManager::isPicture1On);
    f.engine().scenes().loadScene("LevelSelect");
    f.step(2);
    EXPECT_EQ(openLevels(), "10000000");
    f.engine().scenes().loadScene("FlowTest");
    f.step(2);
    EXPECT_TRUE(on("GamePicture"));
    EXPECT_TRUE(on("ChildBefore"));
    EXPECT_EQ(player().coins, 0);
}

}  // namespace
}  // namespace bm
