#include "flow/video_controller.h"

#include <gtest/gtest.h>

#include "core/video/video_player.h"
#include "flow/flow_fixture.h"

namespace bm {
namespace {

using test::FlowTest;

// A video player that the test moves by hand (it does not play), a controller watching it
// with the given follow-ups, and the object to switch on (off at first).
std::string cutscene(const std::string& controllerFields) {
    return R"({"id": "video", "name": "Video", "components": [{"type": "VideoPlayer", "fields": {"playOnAwake": false}}]},
              {"id": "after", "name": "After", "active": false},
              {"name": "Controller", "components": [{"type": "VideoController", "fields": {"videoPlayer": {"ref": "video"}, )" +
           controllerFields + "}}]}";
}

class VideoControllerTest : public FlowTest {
protected:
    void start(const std::string& fields) {
        enter("Mem1", cutscene(fields));
        video_ = f.find("Video")->getComponent<VideoPlayer>();
        setFrames(300);
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == "After") after_ = o;
        controller_ = f.find("Controller")->getComponent<VideoController>();
    }
    VideoPlayer& video() { return *f.find("Video")->getComponent<VideoPlayer>(); }
    // A clip of `count` blank frames (none: no clip, so no count).
    void setFrames(size_t count) {
        if (count == 0) {
            video_->clip = nullptr;
            return;
        }
        auto clip = std::make_shared<VideoClip>();
        clip->frames.resize(count);
        video_->clip = clip;
    }
    // Puts the video at `frame` and lets a check (every 0.1 s) pass.
    void showFrame(std::int64_t frame) {
        video_->frame = frame;
        f.step(7);
    }
    VideoPlayer* video_ = nullptr;
    GameObject* after_ = nullptr;
    VideoController* controller_ = nullptr;
};

TEST_F(VideoControllerTest, TheEndIsActedOnOnceAtFrameCountMinusOne) {
    start(R"("activateObjectAfterPlaying": {"ref": "after"}, "whichLevel": "MainMenu")");
    // The player reports no count until it plays; the first frame never counts as the end.
    setFrames(0);
    showFrame(299);
    EXPECT_FALSE(after_->activeSelf());
    setFrames(300);
    showFrame(0);
    showFrame(298);
    EXPECT_FALSE(after_->activeSelf());
    EXPECT_EQ(controller_->playerCurrentFrame, 298);
    EXPECT_EQ(controller_->playerFrameCount, 300);
    showFrame(299);
    EXPECT_TRUE(after_->activeSelf());
    EXPECT_FALSE(f.find("Controller")) << "the controller switches itself off";
    f.step();
    EXPECT_EQ(scene(), "Mem1") << "with a follow-up object no scene loads";
    // Switched on again, it does not check (its schedule was cancelled), so nothing repeats.
    after_->setActive(false);
    controller_->gameObject().setActive(true);
    showFrame(299);
    EXPECT_FALSE(after_->activeSelf());
}

TEST_F(VideoControllerTest, WithOnlyASceneNameTheSceneLoadsAndWithNeitherItJustStops) {
    start(R"("whichLevel": "MainMenu")");
    showFrame(310);
    f.step();
    EXPECT_EQ(scene(), "MainMenu");

    start("\"whichLevel\": \"\"");
    showFrame(299);
    EXPECT_FALSE(controller_->isInvoking("CheckOver"));
    EXPECT_TRUE(f.find("Controller"));
    EXPECT_EQ(scene(), "Mem1");
}

TEST_F(VideoControllerTest, APausedGameDoesNotMoveOn) {
    start(R"("whichLevel": "MainMenu")");
    f.engine().clock().setTimeScale(0.0f);
    showFrame(299);
    f.stepSeconds(2.0f);
    EXPECT_EQ(scene(), "Mem1");
    f.engine().clock().setTimeScale(1.0f);
    f.stepSeconds(0.1f);
    f.step();
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(VideoControllerTest, APlayingClipIsFollowedToTheNextScene) {
    enter("Mem1", R"({"id": "video", "name": "Video", "components": [{"type": "VideoPlayer"}]},
                     {"name": "Controller", "components": [{"type": "VideoController",
                        "fields": {"videoPlayer": {"ref": "video"}, "whichLevel": "MainMenu"}}]})");
    auto clip = std::make_shared<VideoClip>();
    clip->frameRate = 30.0f;
    clip->frames.resize(60);
    VideoPlayer& player = video();
    player.clip = clip;
    player.Play();
    f.stepSeconds(1.9f);
    EXPECT_EQ(scene(), "Mem1");
    f.stepSeconds(0.3f);
    EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace
}  // namespace bm
