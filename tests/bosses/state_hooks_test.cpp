/*
 * Drives the animator state hooks of both bosses by hand, then runs the first set on a real
 * controller. The direct tests enter a hook with onStateEnter, which draws its time or finds its
 * target, and then call onStateUpdate with a frame time of their choosing. Results are read from
 * the animator's triggers and from the position of its object. The controller used there never
 * leaves its state, so a trigger stays set until a test resets it, and a test that reuses the
 * animator has to do so.
 */
#include <set>

#include "bosses/boss.h"
#include "bosses/death_behavior.h"
#include "bosses/final_boss.h"
#include "bosses/idle_behavior.h"
#include "bosses/idle_behavior2.h"
#include "bosses/intro_behavior.h"
#include "bosses/intro_behavior2.h"
#include "bosses/jump_behavior.h"
#include "bosses/jump_behavior2.h"
#include "boss_fixture.h"

namespace bm {
namespace {

using test::json;

// The hooks called directly on an animator whose controller only holds the triggers.
class StateHooksTest : public test::BossFixture {
protected:
    // Adds to the scene without clearing it, so a player added earlier stays. The returned
    // reference belongs to the loaded object and must not be used after graph().clear().
    Animator& animator(Vec2 at = {0, 2}, const json& extra = json::array()) {
        json components = {{{"type", "Animator"}, {"fields", {{"controller", "still"}}}}};
        for (const auto& c : extra) components.push_back(c);
        f.load(json{{"objects", {{{"name", "TheBoss"}, {"position", {at.x, at.y}}, {"components", components}}}}}.dump());
        f.step();
        return *f.find("TheBoss")->getComponent<Animator>();
    }
    void addPlayer(Vec2 at) {
        f.load(json{{"objects", {{{"name", "Hero"}, {"tag", "Player"}, {"position", {at.x, at.y}}}}}}.dump());
    }
    // The hooks get their time from this value and not from the engine's clock, which lets a test
    // pick frame lengths that divide a duration exactly.
    static StateInfo frame(float dt) {
        StateInfo info;
        info.name = "S";
        info.deltaTime = dt;
        return info;
    }
    // Frames of `dt` in the state until `trigger` is asked for; the count of frames before it.
    template <class Hook>
    static int framesUntil(Hook& hook, Animator& a, const char* trigger, float dt, int limit = 1000) {
        // The update runs before the check, so 0 means that the very first frame asked. The
        // trigger must be clear beforehand, or a leftover one gives 0 as well.
        for (int n = 0; n < limit; ++n) {
            hook.onStateUpdate(a, frame(dt));
            if (a.GetTrigger(trigger)) return n;
        }
        // No frame within the limit asked; -1 matches none of the expected counts, so the caller's
        // check fails instead of looping forever.
        return -1;
    }
};

TEST_F(StateHooksTest, TimedStatesAskForTheirNextMoveOnceTheirDrawnTimeHasRunOut) {
    Animator& a = animator();
    auto check = [&](auto hook, const char* trigger) {
        SCOPED_TRACE(trigger);
        // Equal ends leave the draw a single possible value. The timer then goes 0.5, 0.375, 0.25,
        // 0.125, 0, and the hook asks in the frame that starts at 0; asking in the same frame that
        // reaches 0 would give a count of 3. These values are exact in binary, so no rounding adds
        // a frame.
        hook.minTime = 0.5f;
        hook.maxTime = 0.5f;
        hook.onStateEnter(a, frame(0.125f));
        EXPECT_FLOAT_EQ(hook.timer, 0.5f);
        // 0.5 s at 0.125 s a frame: four frames of counting, the fifth asks.
        EXPECT_EQ(framesUntil(hook, a, trigger, 0.125f), 4);
        a.ResetTrigger(trigger);
        hook.onStateUpdate(a, frame(0.1f));
        EXPECT_TRUE(a.GetTrigger(trigger)) << "asked again every frame until the state is left";
        EXPECT_FALSE(a.GetTrigger(std::string(trigger) == "jump" ? "idle" : "jump"));
        a.ResetTrigger(trigger);

        hook.minTime = 0.0f;
        hook.maxTime = 0.0f;
        hook.onStateEnter(a, frame(0.1f));
        EXPECT_EQ(framesUntil(hook, a, trigger, 0.1f), 0) << "no time: asks in its first frame";
        // The four hooks share one animator and two of them ask for the same trigger, so a trigger
        // left set would make the next check count 0 frames.
        a.ResetTrigger(trigger);
    };
    // JumpBehavior throws on entry when there is no player. This one stands at the boss's x, so
    // the slide has nowhere to go while the timers are tested.
    addPlayer({0, 0});
    check(IdleBehavior{}, "jump");
    check(IdleBehavior2{}, "jump");
    check(JumpBehavior{}, "idle");
    check(JumpBehavior2{}, "idle");
}

TEST_F(StateHooksTest, EachEntryDrawsANewDurationWithinTheRangeBothEndsIncluded) {
    Animator& a = animator();
    IdleBehavior hook;
    hook.minTime = 1.0f;
    hook.maxTime = 3.0f;
    std::set<float> drawn;
    for (int i = 0; i < 40; ++i) {
        hook.onStateEnter(a, frame(0.0f));
        EXPECT_GE(hook.timer, 1.0f);
        EXPECT_LE(hook.timer, 3.0f);
        drawn.insert(hook.timer);
    }
    // Up to nine repeats in 40 draws are tolerated. A time drawn once and kept would give 1
    // distinct value, and whole numbers from 1 to 3 would give at most 3.
    EXPECT_GT(drawn.size(), 30u) << "a new draw on every entry";
}

TEST_F(StateHooksTest, TheTimersCountTheScaledFrameTime) {
    Animator& a = animator();
    IdleBehavior2 hook;
    hook.minTime = hook.maxTime = 1.0f;
    hook.onStateEnter(a, frame(0.0f));
    // Frames of 1/64 s (a slowed game's short scaled frames): 64 of them count down 1 s.
    EXPECT_EQ(framesUntil(hook, a, "jump", 1.0f / 64.0f), 64);
}

TEST_F(StateHooksTest, TheJumpSlidesTowardThePlayersXAtItsSpeedAndNeverInY) {
    struct Case {
        const char* what;
        float bossX;
        float playerX;
        float expectedX;
    };
    // speed 4 and frames of 0.25 s: at most 1 unit a frame.
    const Case cases[] = {
        {"far to the right", 0, 10, 1},
        {"far to the left", 0, -10, -1},
        {"closer than a step lands on it", 0, 0.4f, 0.4f},
        {"standing at the player's x stays", 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.engine().graph().clear();
        // The player's y differs from the boss's 2, so any movement toward the player in y would
        // show in the last check.
        addPlayer({c.playerX, -5});
        Animator& a = animator({c.bossX, 2});
        JumpBehavior hook;
        hook.speed = 4.0f;
        // Five seconds outlast the single frame of 0.25 s, so the slide is seen while the timer is
        // still running.
        hook.minTime = hook.maxTime = 5.0f;
        hook.onStateEnter(a, frame(0.25f));
        EXPECT_EQ(hook.playerPos.get(), f.find("Hero"));
        hook.onStateUpdate(a, frame(0.25f));
        Vec2 at = a.transform().position();
        EXPECT_NEAR(at.x, c.expectedX, 1e-5f);
        EXPECT_FLOAT_EQ(at.y, 2.0f);
    }
}

TEST_F(StateHooksTest, TheJumpKeepsSlidingAfterItsTimeRunsOutAndFollowsAMovingPlayer) {
    addPlayer({10, 0});
    Animator& a = animator({0, 2});
    JumpBehavior hook;
    hook.speed = 2.0f;
    // The time range is left at its defaults, and the test relies on these making the first update
    // ask for idle. A frame moves 2 * 0.5 = 1 unit: x goes from 0 to 1 toward the player at 10,
    // then back to 0 once the player is at -10, so the target's position is read on each update
    // and not just on entry.
    hook.onStateEnter(a, frame(0.5f));
    hook.onStateUpdate(a, frame(0.5f));
    EXPECT_TRUE(a.GetTrigger("idle"));
    EXPECT_FLOAT_EQ(a.transform().position().x, 1.0f) << "moves in the frame that asks for idle too";
    f.find("Hero")->transform().setPosition({-10, 0});
    hook.onStateUpdate(a, frame(0.5f));
    EXPECT_FLOAT_EQ(a.transform().position().x, 0.0f);
}

TEST_F(StateHooksTest, EnteringAJumpWithoutAPlayerFails) {
    Animator& a = animator();
    JumpBehavior hook;
    EXPECT_THROW(hook.onStateEnter(a, frame(0.1f)), std::runtime_error);
}

TEST_F(StateHooksTest, TheIntroAsksForIdleOrJumpByItsDrawAndTheSecondIntroAlwaysForJump) {
    Animator& a = animator();
    int idles = 0, jumps = 0;
    for (int i = 0; i < 60; ++i) {
        introBehavior intro;
        intro.onStateEnter(a, frame(0.0f));
        ASSERT_TRUE(intro.rand == 0 || intro.rand == 1);
        EXPECT_EQ(a.GetTrigger("idle"), intro.rand == 0);
        EXPECT_EQ(a.GetTrigger("jump"), intro.rand == 1);
        (intro.rand == 0 ? idles : jumps)++;
        // Both are cleared on each pass, since otherwise the trigger of an earlier draw would
        // still be set and contradict the current one.
        a.ResetTrigger("idle");
        a.ResetTrigger("jump");
    }
    // An even draw gives about 30 of each in 60, so a minimum of 16 leaves room for chance but
    // fails a draw that is stuck or strongly one-sided.
    EXPECT_GT(idles, 15);
    EXPECT_GT(jumps, 15);
    for (int i = 0; i < 20; ++i) {
        introBehavior2 intro;
        intro.onStateEnter(a, frame(0.0f));
        EXPECT_TRUE(a.GetTrigger("jump"));
        EXPECT_FALSE(a.GetTrigger("idle"));
        a.ResetTrigger("jump");
    }
}

TEST_F(StateHooksTest, TheDeathMarksOnlyAFirstBossOnTheAnimatorsObject) {
    // The boss is loaded disabled and without its references, as it is here just to be found by
    // the hook.
    json bossFields = {{"type", "Boss"}, {"enabled", false}};
    Animator& a = animator({0, 0}, json::array({bossFields}));
    DeathBehavior death;
    death.onStateEnter(a, frame(0.0f));
    EXPECT_TRUE(f.find("TheBoss")->getComponent<Boss>()->isDead);
    EXPECT_EQ(death.boss.get(), f.find("TheBoss")->getComponent<Boss>());

    // This ends the life of the first animator too, so the second half works with a reference of
    // its own.
    f.engine().graph().clear();
    Animator& other = animator({0, 0}, json::array({{{"type", "FinalBoss"}, {"enabled", false}}}));
    DeathBehavior none;
    EXPECT_NO_THROW(none.onStateEnter(other, frame(0.0f)));
    EXPECT_FALSE(f.find("TheBoss")->getComponent<FinalBoss>()->isDead);
}

// The hooks on a controller of the first set's loop: intro, idle and jump take turns.
TEST_F(StateHooksTest, OnAControllerTheFirstSetLoopsIdleAndJumpWithTheirTimes) {
    addController("loop", std::string(R"({"parameters": )") + test::kBossTriggers + R"(,
      "defaultState": "Intro",
      "states": [
        {"name": "Intro", "hooks": [{"type": "introBehavior"}]},
        {"name": "Idle", "hooks": [{"type": "IdleBehavior", "fields": {"minTime": 0.5, "maxTime": 0.5}}]},
        {"name": "Jump", "hooks": [{"type": "JumpBehavior", "fields": {"minTime": 0.25, "maxTime": 0.25, "speed": 6}}]}],
      "transitions": [
        {"from": "Intro", "to": "Idle", "conditions": [{"parameter": "idle"}]},
        {"from": "Intro", "to": "Jump", "conditions": [{"parameter": "jump"}]},
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump"}]},
        {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "idle"}]}]})");
    // At 6 units/s the looper covers at most 12 units in two seconds, so a player at 100 is never
    // reached and each slide runs at full speed.
    addPlayer({100, 0});
    f.load(R"({"objects": [{"name": "Looper", "components": [{"type": "Animator", "fields": {"controller": "loop"}}]}]})");
    Animator& a = *f.find("Looper")->getComponent<Animator>();
    std::vector<std::string> states;
    for (int i = 0; i < 120; ++i) {
        f.step();
        // A name is stored when it differs from the last one, so the list holds the order of the
        // states and not one entry per frame.
        if (states.empty() || states.back() != a.currentStateName()) states.push_back(a.currentStateName());
    }
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], "Intro");
    for (size_t i = 2; i < states.size(); ++i) EXPECT_NE(states[i], states[i - 1]);
    // Two seconds: about 0.75 s per idle-and-jump round, a quarter of it sliding at 6 units/s.
    const float x = f.find("Looper")->transform().position().x;
    // A full jump slides about 6 * 0.25 = 1.5 units. If the intro picks idle first, two slides fit
    // and x is near 3; if it picks jump first, three fit and x is near 4.5 or a little more, as
    // the frame that asks for idle moves too. The bounds have to admit both.
    EXPECT_GT(x, 2.5f);
    EXPECT_LT(x, 5.0f);
}

}  // namespace
}  // namespace bm
