/*
 * Checks when a behaviour's coroutines and timed callbacks run, by stepping a test engine a known
 * number of frames and comparing log lines or call counts. Each routine runs up to its first wait
 * inside startRoutine(), and stepping the engine resumes it later. Several log lines carry the
 * frame number, so a wait that ends one frame early or late fails the test. Other tests end
 * routines by name, by deactivation, by destruction or by an exception, and check that unrelated
 * routines go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;

    Routine waits(float seconds) {
        log.push_back("begin");
        co_await wait(seconds);
        log.push_back("after " + std::to_string(engine().clock().frameCount()));
    }
    Routine realtime(float seconds) {
        co_await waitRealtime(seconds);
        log.push_back("real");
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await nextFrame();
            log.push_back("frame " + std::to_string(engine().clock().frameCount()));
        }
    }
    Routine inner() {
        log.push_back("inner");
        co_await wait(0.1f);
        log.push_back("inner done");
    }
    Routine outer() {
        // The inner routine is awaited, not started by itself: it runs as part of this one, which
        // goes on once the inner body has ended.
        co_await inner();
        log.push_back("outer done");
    }
    Routine throws() {
        co_await nextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine deactivatesSelf() {
        co_await nextFrame();
        gameObject().setActive(false);
        log.push_back("after deactivate");
        co_await nextFrame();
        log.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay declared before r, whose initialiser uses it.
    test::SceneFixture f;
    Runner& r = f.object("runner").addComponent<Runner>();
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitInsideTheCaller) {
    r.startRoutine(r.waits(0.5f));
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, AScaledWaitResumesAtTheFirstFrameWhoseClockHasPassedIt) {
    r.startRoutine(r.waits(0.1f));
    // 1/60 s frames: time reaches 0.1 at frame 6.
    f.step(5);
    EXPECT_EQ(r.log.size(), 1u);
    f.step(1);
    EXPECT_EQ(r.log.back(), "after 6");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    f.engine().clock().setTimeScale(0.0f);
    r.startRoutine(r.waits(0.05f));
    r.startRoutine(r.realtime(0.05f));
    // Ten frames are about 0.17 s of real time, enough for the realtime wait of 0.05 s, while the
    // scaled wait makes no progress.
    f.step(10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "real"}));
    f.engine().clock().setTimeScale(1.0f);
    f.step(3);
    // Frames are counted at time scale 0 too: 10 paused frames plus the 3 that make up 0.05 s give
    // frame 13.
    EXPECT_EQ(r.log.back(), "after 13");
}

TEST_F(RoutineTest, AZeroWaitAndNextFrameResumeInALaterFrame) {
    r.startRoutine(r.waits(0.0f));
    r.startRoutine(r.frames());
    // The one line is "begin"; frames() logs nothing before its first wait.
    EXPECT_EQ(r.log.size(), 1u);
    f.step(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "after 1", "frame 1", "frame 2", "frame 3"}));
}

TEST_F(RoutineTest, NamedRoutinesStopByName) {
    r.startRoutine("slow", r.waits(0.1f));
    r.startRoutine("other", r.realtime(0.1f));
    EXPECT_TRUE(r.isRoutineRunning("slow"));
    r.stopRoutine("slow");
    EXPECT_FALSE(r.isRoutineRunning("slow"));
    f.step(10);
    // "begin" was logged before the stop and stays; "real" shows that the other routine was left
    // running.
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectDeactivatedOrDestroyed) {
    r.startRoutine(r.waits(0.05f));
    r.gameObject().setActive(false);
    // Off and on again with no frame between still ends the routine, so "after" is never logged.
    r.gameObject().setActive(true);
    f.step(10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
    r.startRoutine(r.waits(0.05f));
    f.engine().destroy(r.gameObject());
    f.step(10);
    // Checks the engine's count and not r.log, because r goes with its destroyed object.
    EXPECT_EQ(f.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectEndsAfterThatStep) {
    r.startRoutine(r.deactivatesSelf());
    f.step(5);
    EXPECT_EQ(r.log, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(f.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    r.startRoutine(r.outer());
    EXPECT_EQ(r.log, (std::vector<std::string>{"inner"}));
    // 0.1 s is six frames. The outer routine goes on in the same frame in which the inner one
    // ends.
    f.step(6);
    EXPECT_EQ(r.log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLoggedWithItsOwner) {
    // Without a described type the message could not be expected to name Runner as the owner.
    f.engine().types().add<Runner>("Runner");
    f.engine().types().describe(r);
    r.startRoutine("failing", r.throws());
    r.startRoutine(r.frames());
    // The failing routine throws in the first of these frames, while frames() needs all three to
    // log its three lines.
    f.step(3);
    EXPECT_TRUE(f.log().contains("error in routine 'failing' of Runner on 'runner': routine failed"));
    EXPECT_EQ(r.log.size(), 3u);  // the other routine went on
}

TEST_F(RoutineTest, RepeatingScheduleFirstCallsAfterTheIntervalPausesAndCancels) {
    int calls = 0;
    r.invokeRepeating("tick", 0.1f, 0.1f, [&] { ++calls; });
    f.step(5);
    EXPECT_EQ(calls, 0);
    f.step(1);  // t = 0.1
    EXPECT_EQ(calls, 1);
    f.engine().clock().setTimeScale(0.0f);
    f.step(30);
    EXPECT_EQ(calls, 1);
    f.engine().clock().setTimeScale(1.0f);
    // Scaled time stood at 0.1 during the pause, so six more frames bring it to 0.2 and the second
    // call. The paused frames are not made up for.
    f.step(6);
    EXPECT_EQ(calls, 2);
    r.cancelInvoke("tick");
    EXPECT_FALSE(r.isInvoking("tick"));
    f.step(30);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace bm
