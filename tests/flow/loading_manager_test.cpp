/*
 * Runs the loader against small scenes and checks what the player sees of a load: the screen, the
 * bar, the silenced sounds and the scene that follows. Most tests start from a menu holding one
 * loader and one button. A press goes through the button's ChangeScene to the live loader, and the
 * test then steps frames and watches the loader's fields and the active scene name. The last test
 * leaves the loader out on purpose.
 */
#include "flow/loading_manager.h"

#include <gtest/gtest.h>

#include "core/ui/image.h"
#include "flow/flow_fixture.h"
#include "flow/load_scene_with_button.h"

namespace bm {
namespace {

using test::FlowTest;
using test::kLoaderObjects;

class LoadingManagerTest : public FlowTest {
protected:
    void SetUp() override {
        enter("MainMenu", std::string(kLoaderObjects) +
                              R"(, {"name": "PlayButton", "components": [{"type": "LoadSceneWithButton"}]})");
        f.step();
    }
    LoadingManager& loader() { return *LoadingManager::Instance(f.engine()); }
    GameObject& screen() { return *loader()._loaderCanvas; }
    Image& bar() { return *loader()._progressBar; }
    void press(const std::string& scene) { f.find("PlayButton")->getComponent<LoadSceneWithButton>()->ChangeScene(scene); }
    // Frames of 1/60 s until `done` holds; -1 when it never does within `max`.
    template <class F>
    int framesUntil(F&& done, int max) {
        // The condition is checked before each step, so the result is the number of frames stepped
        // and 0 means it already held. The check after the loop still catches a condition that
        // comes true on the last allowed step.
        for (int i = 0; i < max; ++i) {
            if (done()) return i;
            f.step();
        }
        return done() ? max : -1;
    }
};

TEST_F(LoadingManagerTest, AnInstantLoadShowsTheScreenForThreePointOneSecondsOfRealTimeThenTwoOfGameTime) {
    press("Level1");
    EXPECT_TRUE(screen().activeSelf()) << "the screen is up before LoadScene returns";
    EXPECT_FALSE(f.find("Music"));
    EXPECT_FALSE(f.find("Ambience"));
    // The real-time waits run on although the game stands still.
    f.engine().clock().setTimeScale(0.0f);
    const int frames = framesUntil([&] { return scene() == "Level1"; }, 400);
    ASSERT_GT(frames, 0);
    // 3.1 s is 186 frames; the tolerance of two and a half frames accepts 184 to 188.
    EXPECT_NEAR(frames / 60.0f, 3.1f, 2.5f / 60.0f);
    EXPECT_FLOAT_EQ(loader()._target, 0.9f) << "the bar's last target is the held load's progress";
    EXPECT_TRUE(screen().activeSelf());
    // The last wait is game time: at half speed, 2 s take 4 s.
    f.engine().clock().setTimeScale(0.5f);
    const int after = framesUntil([&] { return !screen().activeSelf(); }, 600);
    // 240 frames are expected here. A result of -1 from the search would fail this check as well.
    EXPECT_NEAR(after / 60.0f, 4.0f, 2.5f / 60.0f);
    EXPECT_NEAR(bar().fillAmount(), 0.9f, 1e-5f) << "the bar rests at the held progress";
}

TEST_F(LoadingManagerTest, AnUnknownSceneStopsAfterSilencingAndEmptyingTheBarWithoutTheScreen) {
    // Values other than zero are set first, so that the zeros below can only come from the press.
    loader()._target = 0.7f;
    bar().setFillAmount(0.5f);
    press("Nowhere");
    EXPECT_FALSE(f.find("Music"));
    EXPECT_FALSE(f.find("Ambience"));
    EXPECT_EQ(loader()._target, 0.0f);
    EXPECT_EQ(bar().fillAmount(), 0.0f);
    EXPECT_FALSE(screen().activeSelf());
    // Longer than a whole successful load (3.1 s and then 2 s), so a late scene change or a late
    // screen would show up.
    f.stepSeconds(6.0f);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_FALSE(screen().activeSelf());
    bool logged = false;
    for (auto& e : f.log().entries()) logged |= e.text.find("Nowhere") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(LoadingManagerTest, TheLoaderIsKeptAndCopiesInLaterScenesRemoveThemselves) {
    LoadingManager* first = &loader();
    press("Level2");
    // Just past the 3.1 s wait: the new scene is in, and the frame stepped below gives its loader
    // copy time to go.
    f.stepSeconds(3.3f);
    ASSERT_EQ(scene(), "Level2");
    f.step();
    EXPECT_TRUE(f.find("Level2Thing"));
    EXPECT_FALSE(f.find("LoaderCopy"));
    EXPECT_EQ(f.engine().graph().findObjectsOfType<LoadingManager>().size(), 1u);
    EXPECT_EQ(LoadingManager::Instance(f.engine()).get(), first);
    // A menu visited again adds no second loader.
    f.engine().scenes().loadScene("MainMenu");
    f.step();
    // The menu scene is empty on disk, so its loader has to be added by hand to act as the copy
    // that a second visit brings.
    f.load(std::string(R"({"objects": [)") + kLoaderObjects + "]}");
    f.step();
    EXPECT_EQ(f.engine().graph().findObjectsOfType<LoadingManager>().size(), 1u);
    EXPECT_EQ(LoadingManager::Instance(f.engine()).get(), first);
}

TEST_F(LoadingManagerTest, TheBarMovesTowardItsTargetAtThreePerSecondWithoutOvershooting) {
    struct Case {
        float from, target;
        int frames;
        float expected;
    } cases[] = {
        {0.0f, 1.0f, 10, 0.5f},  // 3 × 10/60
        {0.0f, 1.0f, 20, 1.0f},  // a full sweep in a third of a second
        {0.0f, 1.0f, 30, 1.0f},
        {0.9f, 0.2f, 6, 0.6f},   // downwards too
        {0.5f, 0.52f, 1, 0.52f}, // within one step: lands on the target
    };
    // At 60 frames a second the bar moves 3/60 = 0.05 a frame: six frames take 0.9 down to 0.6,
    // while a gap of 0.02 is closed in one. Each row sets both the fill and the target, so no row
    // depends on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        bar().setFillAmount(c.from);
        loader()._target = c.target;
        f.step(c.frames);
        EXPECT_NEAR(bar().fillAmount(), c.expected, 1e-4f);
    }
}

using LoadSceneWithButtonTest = FlowTest;

TEST_F(LoadSceneWithButtonTest, WithoutALiveLoaderAButtonDoesNothing) {
    enter("MainMenu", R"({"name": "PlayButton", "components": [{"type": "LoadSceneWithButton"}]})");
    f.step();
    f.find("PlayButton")->getComponent<LoadSceneWithButton>()->ChangeScene("Level1");
    // Long enough for a full load to have finished, had one begun.
    f.stepSeconds(6.0f);
    EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace
}  // namespace bm
