#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "core/bodies/box_collider_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Where a freeze-frame-like routine is started: the hit that starts it may come from any hook.
enum class Site { FrameTick, PhysicsTick, TriggerStay };

// Once armed, starts at the first chance from its site: time scale `slowScale`, a scaled wait
// of `seconds`, then time scale 1; notes the frames at the start and at the end.
class Freezer : public Behaviour {
public:
    Site site = Site::FrameTick;
    float seconds = 0.0f;
    float slowScale = 1.0f;
    bool armed = false;
    uint64_t startFrame = 0;
    uint64_t endFrame = 0;

    void update() override { from(Site::FrameTick); }
    void fixedUpdate() override { from(Site::PhysicsTick); }
    void onTriggerStay(Collider2D&) override { from(Site::TriggerStay); }

private:
    void from(Site s) {
        if (!armed || s != site) return;
        armed = false;
        startFrame = engine().clock().frameCount();
        startRoutine(freeze());
    }
    Routine freeze() {
        engine().clock().setTimeScale(slowScale);
        co_await wait(seconds);
        endFrame = engine().clock().frameCount();
        engine().clock().setTimeScale(1.0f);
    }
};

struct WaitCase {
    const char* name;
    float frameTime;  // real seconds per frame
    float seconds;    // the wait, scaled seconds
    float slowScale;  // the time scale while waiting
    int frames;       // frames from the start to the frame whose routine stage ends the wait
};

class WaitFromPhysicsTest : public ::testing::TestWithParam<std::tuple<WaitCase, Site>> {};

// A wait lasts its length on its clock from the moment it starts, whatever hook starts it:
// a physics step runs behind the frame's clock by up to a step, and that lag must not be
// taken off the wait.
TEST_P(WaitFromPhysicsTest, AWaitStartedInAnyHookLastsItsFullLength) {
    const auto& [c, site] = GetParam();
    test::SceneFixture f;
    f.setFrameTime(c.frameTime);
    // A trigger area the freezer's own kinematic body sits in, so stay reports come every step.
    GameObject& area = f.engine().graph().create("Area");
    auto& zone = area.addComponent<BoxCollider2D>();
    zone.setSize({4, 4});
    zone.setIsTrigger(true);
    f.engine().graph().activate(area);
    GameObject& holder = f.engine().graph().create("Holder");
    holder.addComponent<Rigidbody2D>().setBodyType("Kinematic");
    holder.addComponent<BoxCollider2D>();
    auto& freezer = holder.addComponent<Freezer>();
    f.engine().graph().activate(holder);
    freezer.site = site;
    freezer.seconds = c.seconds;
    freezer.slowScale = c.slowScale;
    // Arm at an odd moment, so a physics step lags the frame's clock when it starts the wait.
    f.step(7);
    freezer.armed = true;
    f.step(200);
    ASSERT_FALSE(freezer.armed) << "never started";
    ASSERT_NE(freezer.endFrame, 0u) << "never ended";
    EXPECT_EQ(static_cast<int>(freezer.endFrame - freezer.startFrame), c.frames) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitFromPhysicsTest,
    ::testing::Combine(::testing::Values(
                           // A hit's freeze frame: 0.007 s at time scale 0.1 is 0.07 s of real time.
                           WaitCase{"freeze frame at 60 fps", 1.0f / 60.0f, 0.007f, 0.1f, 5},
                           WaitCase{"freeze frame at 144 fps", 1.0f / 144.0f, 0.007f, 0.1f, 11},
                           // Five physics steps a frame: the first one lags the frame by 0.08 s.
                           WaitCase{"several steps in a frame", 0.1f, 0.25f, 1.0f, 3}),
                       ::testing::Values(Site::FrameTick, Site::PhysicsTick, Site::TriggerStay)));

}  // namespace
}  // namespace bm
