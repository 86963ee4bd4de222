/*
 * Starts coroutines that start, stop or await one another, steps the engine frame by frame, and
 * compares the lines they logged. The bodies write to the log of their own behaviour, so the order
 * of lines shows which step ran inside which. Guards in two of the routines also log when a frame
 * is destroyed, which can be later than the stop. The last tests cover timed callbacks, which end
 * with their owner but survive their own exceptions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using Log = std::vector<std::string>;

// Writes a line when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Refers to the behaviour's own log, so the frame must be destroyed while that behaviour still
    // exists.
    Log& log;
    std::string text;
    ~FrameGuard() { log.push_back(text); }
};

class Nester : public Behaviour {
public:
    Log log;

    Routine outer() {
        FrameGuard guard{log, "outer frame gone"};
        log.push_back("outer 1");
        // The inner routine runs to its first wait inside this call, so both its lines come before
        // "outer 2".
        startRoutine("inner", innerThatSwitchesOff());
        log.push_back("outer 2");
        co_await nextFrame();
        log.push_back("outer never");
    }
    Routine innerThatSwitchesOff() {
        log.push_back("inner 1");
        // Ends the outer routine as well, while both bodies are still on the call stack, so their
        // frames have to outlast the current step.
        gameObject().setActive(false);
        log.push_back("inner 2");
        co_await nextFrame();
        log.push_back("inner never");
    }

    Routine spawner() {
        co_await nextFrame();
        log.push_back("spawner at " + std::to_string(engine().clock().frameCount()));
        startRoutine(child());
        co_await nextFrame();
    }
    Routine child() {
        log.push_back("child first step at " + std::to_string(engine().clock().frameCount()));
        co_await wait(0.0f);
        log.push_back("child resumed at " + std::to_string(engine().clock().frameCount()));
    }

    Routine stopper() {
        co_await nextFrame();
        stopRoutine("victim");
        stopRoutine("stopper");
        log.push_back("stopper goes on to its wait");
        co_await nextFrame();
        log.push_back("stopper never");
    }
    Routine victim() {
        FrameGuard guard{log, "victim frame gone"};
        // Far longer than the tests step through, so this routine ends by being stopped or
        // destroyed, not by its wait.
        co_await wait(10.0f);
    }

    Routine failing() {
        // Waiting first makes the throw happen while a frame resumes the routine, not inside
        // startRoutine().
        co_await nextFrame();
        throw std::runtime_error("inner broke");
    }
    Routine awaitsFailing() {
        co_await failing();
        log.push_back("never after a failed inner");
    }
};

class RoutineNestingTest : public ::testing::Test {
protected:
    RoutineNestingTest() {
        // Gives the type the name that the log message is expected to show. The body can use n
        // because members are initialised before it, f ahead of n.
        f.engine().types().add<Nester>("Nester");
        f.engine().types().describe(n);
    }
    test::SceneFixture f;
    Nester& n = f.object("nester").addComponent<Nester>();
};

TEST_F(RoutineNestingTest, AnInnerRoutineThatEndsTheOuterOneLetsTheOuterStepFinishFirst) {
    n.startRoutine("outer", n.outer());
    // The outer step goes on to its wait; only then is its frame destroyed.
    EXPECT_EQ(n.log, (Log{"outer 1", "inner 1", "inner 2", "outer 2", "outer frame gone"}));
    EXPECT_EQ(f.engine().routines().count(), 0u);
    // Switching the object back on must not revive the ended routine: the log keeps its five
    // lines.
    n.gameObject().setActive(true);
    f.step(3);
    EXPECT_EQ(n.log.size(), 5u);
}

TEST_F(RoutineNestingTest, ARoutineStartedByAResumedRoutineRunsAtOnceAndResumesNoEarlierThanTheNextFrame) {
    n.startRoutine(n.spawner());
    f.step(3);
    // Even a zero wait gives up the current frame: started in frame 1, the child resumes in frame
    // 2.
    EXPECT_EQ(n.log, (Log{"spawner at 1", "child first step at 1", "child resumed at 2"}));
}

TEST_F(RoutineNestingTest, ARoutineMayStopOthersAndItselfByName) {
    n.startRoutine("victim", n.victim());
    n.startRoutine("stopper", n.stopper());
    EXPECT_TRUE(n.isRoutineRunning("victim"));
    f.step();
    // A stopped routine's frame goes by the end of the routine stage; which goes first is not fixed.
    Log seen = n.log;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Log{"stopper goes on to its wait", "victim frame gone"}));
    EXPECT_FALSE(n.isRoutineRunning("stopper"));
    f.step(3);
    EXPECT_EQ(n.log.size(), 2u);
    EXPECT_EQ(f.engine().routines().count(), 0u);
}

TEST_F(RoutineNestingTest, AnErrorInAnAwaitedRoutineEndsTheAwaitingOneAndIsLoggedOnce) {
    n.startRoutine("outer", n.awaitsFailing());
    f.step(3);
    EXPECT_TRUE(n.log.empty());
    EXPECT_TRUE(f.log().contains("error in routine 'outer' of Nester on 'nester': inner broke"));
    EXPECT_EQ(f.log().entries().size(), 1u);
    EXPECT_EQ(f.engine().routines().count(), 0u);
}

TEST_F(RoutineNestingTest, DestroyingTheOwningComponentEndsItsRoutinesAndSchedules) {
    int calls = 0;
    n.startRoutine("victim", n.victim());
    // At 1/60 s a frame, 0.05 s is three frames, so a schedule that outlived destroy() would show
    // up within the ten frames that follow.
    n.invokeRepeating("tick", 0.0f, 0.05f, [&] { ++calls; });
    f.step();
    EXPECT_EQ(calls, 1);
    f.engine().destroy(n);
    f.step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.engine().routines().count(), 0u);
}

TEST(RoutineScheduleTest, InvokeLaterCallsOnceAndSchedulesEndWithDeactivation) {
    test::SceneFixture f;
    auto& b = f.object("b").addComponent<Behaviour>();
    int once = 0, repeated = 0;
    b.invokeLater("once", 0.05f, [&] { ++once; });
    b.invokeRepeating("rep", 0.0f, 0.1f, [&] { ++repeated; });
    EXPECT_TRUE(b.isInvoking("once"));
    f.step(10);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(b.isInvoking("once"));
    EXPECT_EQ(repeated, 2);  // at t = 0 and 0.1
    b.gameObject().setActive(false);
    EXPECT_FALSE(b.isInvoking("rep"));
    b.gameObject().setActive(true);
    // Half a second covers several 0.1 s intervals, so an unchanged count shows that reactivation
    // does not restore schedules.
    f.step(30);
    EXPECT_EQ(repeated, 2);
}

TEST(RoutineScheduleTest, AThrowingScheduleIsLoggedAndKeepsItsPlace) {
    test::SceneFixture f;
    auto& b = f.object("b").addComponent<Behaviour>();
    int calls = 0;
    // The interval is one frame long, so three frames give three calls although each call throws.
    b.invokeRepeating("flaky", 0.0f, 1.0f / 60.0f, [&] {
        ++calls;
        throw std::runtime_error("flaked");
    });
    f.step(3);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(f.log().contains("error in schedule 'flaky' of Component on 'b': flaked"));
}

}  // namespace
}  // namespace bm
