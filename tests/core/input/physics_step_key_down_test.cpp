/*
 * Covers key and button presses that arrive in frames without a physics step. Outside a step, a
 * down query answers for the current frame alone; inside one, it also reports presses kept from
 * earlier frames. A kept press ends when physicsStepsTaken() closes a frame that stepped, or when
 * a frame tick claims it with useKeyDown(). The last test runs the whole engine at a high frame
 * rate to show that taps are neither lost nor counted twice.
 */
#include <gtest/gtest.h>

#include "core/input/input.h"
#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using Layer = Input::Layer;

TEST(PhysicsStepKeyDownTest, APressInAFrameWithoutAStepIsSeenByTheNextStepOnce) {
    Input in;
    in.setKey(Layer::Device, "E", true);
    in.beginFrame();  // a frame that runs no physics step
    in.setInPhysicsStep(false);
    EXPECT_TRUE(in.getKeyDown("E"));
    in.setKey(Layer::Device, "E", false);
    in.beginFrame();  // released already, and this frame steps twice
    EXPECT_FALSE(in.getKeyDown("E")) << "the frame tick sees only this frame's presses";
    in.setInPhysicsStep(true);
    EXPECT_TRUE(in.getKeyDown("E")) << "the first step sees the earlier press";
    EXPECT_TRUE(in.getKeyDown("E")) << "so does every step of this frame";
    EXPECT_FALSE(in.getKeyDown("Space"));
    in.setInPhysicsStep(false);
    // Must come after the last step of the frame: a call between two steps would hide the press
    // from the second.
    in.physicsStepsTaken();
    in.beginFrame();
    in.setInPhysicsStep(true);
    EXPECT_FALSE(in.getKeyDown("E")) << "used up";
}

TEST(PhysicsStepKeyDownTest, APressAFrameTickHasUsedIsNotSeenAgain) {
    Input in;
    in.setKey(Layer::OnScreen, "E", true);
    in.beginFrame();  // no physics step; a frame tick acts on the press
    ASSERT_TRUE(in.getKeyDown("E"));
    in.useKeyDown("E");
    in.beginFrame();
    in.setInPhysicsStep(true);
    EXPECT_FALSE(in.getKeyDown("E"));
}

TEST(PhysicsStepKeyDownTest, PointerButtonsAndTheOnScreenLayerAreCarriedAlike) {
    Input in;
    in.setPointerButton(1, true);
    in.setKey(Layer::OnScreen, "E", true);
    in.beginFrame();
    // The second frame has no new press, so what the step sees below was carried over from the
    // first.
    in.beginFrame();
    in.setInPhysicsStep(true);
    EXPECT_TRUE(in.pointerButtonDown(1));
    EXPECT_TRUE(in.getKeyDown("E"));
    EXPECT_FALSE(in.deviceButtonDown("E")) << "the device input reads the device layer only";
}

// Counts the talk-key presses its physics tick sees.
class PressCounter : public Behaviour {
public:
    int seen = 0;
    void fixedUpdate() override { seen += engine().input().getKeyDown("E"); }
};

TEST(PhysicsStepKeyDownTest, AtAHighFrameRateEveryTapReachesOnePhysicsStep) {
    test::SceneFixture f;
    f.setFrameTime(1.0f / 144.0f);  // a physics step about every third frame
    PressCounter& counter = f.object("Counter").addComponent<PressCounter>();
    f.step();
    std::string script;
    // Taps start in frames 1, 6, 11 and so on up to 56, which makes 12.
    for (int frame = 1; frame <= 60; frame += 5) script += std::to_string(frame) + " tap E\n";
    f.script(script);
    // Runs on past the tap in frame 56, so that its press still meets a physics step.
    f.step(70);
    EXPECT_EQ(counter.seen, 12);
}

}  // namespace
}  // namespace bm
