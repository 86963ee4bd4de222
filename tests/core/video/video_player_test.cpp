/*
 * Steps a VideoPlayer through scenes loaded from JSON and checks which frame it shows after a
 * known number of fixed time steps. The clip and the probe type must be registered before a scene
 * is loaded, because the scene text refers to both by name. The end is recorded twice, by a C++
 * listener and by a poke on another object. Expected frames follow from steps times frame time
 * times frame rate.
 */
#include "core/video/video_player.h"

#include <gtest/gtest.h>

#include "core/ui/ui_probe.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using test::UiProbe;

std::shared_ptr<const VideoClip> makeClip(const std::string& name, int frames, float rate) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = name;
    clip->frameRate = rate;
    for (int i = 0; i < frames; ++i) {
        VideoFrame frame;
        frame.sprite = "frame" + std::to_string(i);
        clip->frames.push_back(frame);
    }
    return clip;
}

// A player of a 10-frame clip at 10 frames per second, in frames of 0.05 s, whose
// end pokes the probe and counts in `ends`.
class VideoPlayerTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    VideoPlayer* player = nullptr;
    int ends = 0;
    void SetUp() override {
        f.engine().types().add<UiProbe>("UiProbe");
        f.engine().assets().add<VideoClip>("ten", makeClip("ten", 10, 10.0f));
        f.setFrameTime(0.05f);
    }
    // The extra text is spliced into the player's fields object right after the ended list, so it
    // must be empty or begin with a comma. The Screen is the second object, hence roots[1].
    void load(const std::string& extraFields = "") {
        auto roots = f.load(R"({"objects": [{"id": "p", "name": "Probe", "components": [{"type": "UiProbe"}]},
            {"name": "Screen", "components": [{"type": "VideoPlayer", "fields": {"clip": "ten",
             "ended": [{"target": {"ref": "p"}, "operation": "Poke"}])" +
                            extraFields + "}}]}]}");
        player = roots[1]->getComponent<VideoPlayer>();
        player->endedListeners.push_back([this](VideoPlayer&) { ++ends; });
    }
    std::vector<std::string>& pokes() { return f.find("Probe")->getComponent<UiProbe>()->calls; }
    std::vector<int64_t> framesOver(int steps) {
        std::vector<int64_t> seen;
        for (int i = 0; i < steps; ++i) {
            f.step();
            seen.push_back(player->frame);
        }
        return seen;
    }
};

TEST_F(VideoPlayerTest, CountsFramesAndStopsOnTheLastOneWhenTheClipIsOver) {
    load();
    EXPECT_TRUE(player->isPlaying) << "plays on awake";
    EXPECT_EQ(player->frameCount, 10u);
    EXPECT_EQ(player->frame, 0);
    std::vector<int64_t> expected;
    // Two steps make one clip frame: n = 5 is 0.25 s and gives 5 / 2 = 2. From n = 20 the quotient
    // would be 10, so min holds it at the last index, 9.
    for (int n = 1; n <= 24; ++n) expected.push_back(std::min(n / 2, 9));
    EXPECT_EQ(framesOver(24), expected);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(pokes(), std::vector<std::string>{"Poke"});
    EXPECT_EQ(f.field(*player, "frame"), 9);
    EXPECT_EQ(f.field(*player, "frameCount"), 10);
    EXPECT_EQ(player->currentFrame()->sprite, "frame9");
}

TEST_F(VideoPlayerTest, TheEndIsReachedExactlyWhenTheLastFramesTimeIsOver) {
    load();
    // 19 steps are 0.95 s. Frame 9 came up at 0.9 s and its time runs out at 1.0 s, which the next
    // step reaches.
    f.step(19);
    EXPECT_EQ(player->frame, 9);
    EXPECT_EQ(ends, 0);
    f.step();
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, ALoopingClipStartsAgainAndReportsEachEnd) {
    load(R"(, "isLooping": true)");
    std::vector<int64_t> seen = framesOver(44);
    // Entry i is the frame after step i + 1. The clip wraps at step 20 (1.0 s) and again at step
    // 40, so 44 steps hold two ends.
    EXPECT_EQ(seen[18], 9);
    EXPECT_EQ(seen[19], 0);
    EXPECT_EQ(seen[21], 1);
    EXPECT_EQ(seen[39], 0);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameStopRewindsAndPlayAfterTheEndRestarts) {
    load();
    f.step(8);
    player->Pause();
    f.step(6);
    // 8 steps are 0.4 s, so frame 4. If the 6 paused steps counted, 14 steps would give frame 7.
    EXPECT_EQ(player->frame, 4);
    player->Play();
    f.step(2);
    EXPECT_EQ(player->frame, 5);
    player->Stop();
    EXPECT_EQ(player->frame, 0);
    EXPECT_FALSE(player->isPlaying);
    f.step(4);
    EXPECT_EQ(player->frame, 0);
    player->Play();
    // 40 steps are twice the clip's length. The single end shows that neither the Stop above nor
    // the time after the end is reported as one.
    f.step(40);
    EXPECT_EQ(ends, 1);
    f.engine().types().invoke(player->gameObject(), "Play", Arg{});
    EXPECT_EQ(player->frame, 0);
    f.step(3);
    EXPECT_EQ(player->frame, 1);
}

TEST_F(VideoPlayerTest, ScaledTimeByDefaultRealTimeWhenAsked) {
    struct Case {
        bool ignoreTimeScale;
        int64_t frameAfterOneSecondPaused;
    } cases[] = {{false, 0}, {true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreTimeScale);
        test::SceneFixture local;
        local.engine().assets().add<VideoClip>("ten", makeClip("ten", 10, 10.0f));
        local.setFrameTime(0.05f);
        auto roots = local.load(std::string(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer",
            "fields": {"clip": "ten", "ignoreTimeScale": )") +
                                (c.ignoreTimeScale ? "true" : "false") + "}}]}]}");
        local.engine().clock().setTimeScale(0.0f);
        local.step(19);
        EXPECT_EQ(roots[0]->getComponent<VideoPlayer>()->frame, c.frameAfterOneSecondPaused);
    }
}

TEST_F(VideoPlayerTest, ALongClipReachesItsLastFrameAndStaysThere) {
    f.engine().assets().add<VideoClip>("long", makeClip("long", 300, 30.0f));
    f.setFrameTime(1.0f / 60.0f);
    auto roots = f.load(
        R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer", "fields": {"clip": "long"}}]}]})");
    VideoPlayer& v = *roots[0]->getComponent<VideoPlayer>();
    // 590 steps are about 9.83 s, near frame 295, and the clip lasts 600 steps. Checking ten steps
    // before and after that leaves room for rounding in the summed 1/60 s.
    f.step(590);
    EXPECT_LT(v.frame, 299);
    EXPECT_TRUE(v.isPlaying);
    f.step(20);
    EXPECT_EQ(v.frame, 299);
    EXPECT_FALSE(v.isPlaying);
    f.step(60);
    EXPECT_EQ(v.frame, static_cast<int64_t>(v.frameCount) - 1);
}

TEST_F(VideoPlayerTest, WithoutAClipNothingPlaysAndTheCountIsZero) {
    auto roots = f.load(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer"}]}]})");
    VideoPlayer& v = *roots[0]->getComponent<VideoPlayer>();
    f.step(3);
    EXPECT_FALSE(v.isPlaying);
    EXPECT_EQ(v.frameCount, 0u);
    EXPECT_EQ(v.currentFrame(), nullptr);
    EXPECT_TRUE(f.log().contains("VideoPlayer on 'Screen': no clip to play"));
    // An absent clip field is merely logged, while a clip name that is not among the assets makes
    // the load itself fail.
    EXPECT_THROW(
        f.load(R"({"objects": [{"name": "S", "components": [{"type": "VideoPlayer", "fields": {"clip": "nope"}}]}]})"),
        LoadError);
}

}  // namespace
}  // namespace bm
