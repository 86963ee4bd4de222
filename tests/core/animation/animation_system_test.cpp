/*
 * Drives animators through frames of known length and checks clip time, events, state changes, the
 * engine dump and scene loading. A test builds a controller from JSON, steps the engine and often
 * compares the Recorder's list, whose entries start with the frame number, so an expectation pins
 * down when a call came as well as what it was. Within a frame, transitions are weighed on the
 * time reached by the frame before, and only then does the clip advance and fire its keys. Speeds,
 * triggers and time scales set between steps therefore take effect in the next frame.
 */
#include "core/animation/animation_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/animation_fixture.h"
#include "core/data/load_context.h"

namespace bm {
namespace {

using Calls = std::vector<std::string>;
using AnimationSystemTest = test::AnimationTest;

// The 0.25 s step never lands on 0.6 itself, so this checks that a key fires in the frame whose
// span contains it.
TEST_F(AnimationSystemTest, AnEventFiresOncePerPassOfItsKeyTime) {
    f.setFrameTime(0.25f);
    // Non-looping: the key at 0.6 is passed in frame 3 (0.5 -> 0.75), the one at the very end
    // in frame 4, and never again while the clip holds its end.
    Animator& once = animated(R"({"states": [{"name": "A", "clip": {"length": 1, "events": [
        {"time": 1, "operation": "Say", "argument": "end"},
        {"time": 0.6, "operation": "Hit", "argument": 3}]}}]})",
                              "Once");
    // Looping: passes of 0.6 at 0.6, 1.6 and 2.6.
    Animator& looping = animated(R"({"states": [{"name": "A", "clip": {"length": 1, "loop": true, "events": [
        {"time": 0.6, "operation": "Ping"}]}}]})",
                                 "Looping");
    f.step(12);
    EXPECT_EQ(calls(once), (Calls{"3 Hit 3", "4 Say end"}));
    // Twelve frames make 3 s. The passes at 0.6, 1.6 and 2.6 s fall in the spans 0.5 to 0.75, 1.5
    // to 1.75 and 2.5 to 2.75 s, which are frames 3, 7 and 11.
    EXPECT_EQ(calls(looping), (Calls{"3 Ping", "7 Ping", "11 Ping"}));
}

TEST_F(AnimationSystemTest, AFrameThatJumpsPastKeyTimesFiresEveryPass) {
    f.setFrameTime(0.25f);
    // A 0.1 s loop passes its key at 0.02 three times in the first 0.25 s frame (0.02, 0.12,
    // 0.22) and twice in the next (0.32, 0.42); the key at 0 fires on entry and at each wrap.
    Animator& a = animated(R"({"states": [{"name": "A", "clip": {"length": 0.1, "loop": true, "events": [
        {"time": 0.02, "operation": "Hit", "argument": 1}, {"time": 0, "operation": "Ping"}]}}]})");
    f.step();
    EXPECT_EQ(calls(a), (Calls{"1 Ping", "1 Hit 1", "1 Ping", "1 Hit 1", "1 Ping", "1 Hit 1"}));
    calls(a).clear();
    f.step();
    // This frame runs from 0.25 to 0.5 s, so it holds the wraps at 0.3 and 0.4 and the hits at
    // 0.32 and 0.42. The wrap at 0.5, right on the frame's end, is not expected here.
    EXPECT_EQ(calls(a), (Calls{"2 Ping", "2 Hit 1", "2 Ping", "2 Hit 1"}));

    // A non-looping clip jumped over in one frame fires each of its keys once, in time order.
    Animator& b = animated(R"({"states": [{"name": "A", "clip": {"length": 0.2, "events": [
        {"time": 0.2, "operation": "Say", "argument": "last"}, {"time": 0.1, "operation": "Say", "argument": "mid"},
        {"time": 0, "operation": "Say", "argument": "first"}]}}]})",
                           "Jumper");
    // Two frames have already run, so this animator's first frame is number 3. The two frames
    // after it show that a clip holding its end fires nothing more.
    f.step(3);
    EXPECT_EQ(calls(b), (Calls{"3 Say first", "3 Say mid", "3 Say last"}));
}

TEST_F(AnimationSystemTest, TheEndEventOfAClipFiresOnceBeforeTheExitTransitionLeavesIt) {
    f.setFrameTime(0.25f);
    Animator& a = animated(R"({
      "parameters": [{"name": "cover", "type": "trigger"}],
      "states": [{"name": "Idle"},
                 {"name": "Cover", "clip": {"length": 0.5, "events": [{"time": 0.5, "operation": "Say", "argument": "reset"}]}}],
      "transitions": [{"from": "Idle", "to": "Cover", "conditions": [{"parameter": "cover"}]},
                      {"from": "Cover", "to": "Idle", "exitTime": 1}]})");
    f.step();
    a.SetTrigger("cover");
    f.step(2);  // enters Cover (0.25 s), reaches its end (0.5 s)
    EXPECT_EQ(calls(a), (Calls{"3 Say reset"}));
    // The frame that reaches normalized time 1 still ends in Cover, because the exit transition is
    // taken one frame later.
    EXPECT_EQ(a.currentStateName(), "Cover");
    f.step();
    EXPECT_EQ(a.currentStateName(), "Idle");
    // If the trigger were still set, Idle would lead back into Cover during these frames and a
    // second reset would be recorded.
    f.step(10);
    EXPECT_EQ(calls(a), (Calls{"3 Say reset"}));
}

TEST_F(AnimationSystemTest, EventFailuresAreContainedAndMissingReceiversWarnOnce) {
    Animator& a = animated(R"({"states": [{"name": "A", "clip": {"length": 0.05, "loop": true, "events": [
        {"time": 0, "operation": "Explode"}, {"time": 0, "operation": "Nobody"},
        {"time": 0.01, "operation": "Hit", "argument": "not a number"},
        {"time": 0.02, "operation": "Ping"}]}}]})");
    // Six frames in 0.1 s means 1/60 s each. The key at 0.02 s is passed in frame 2 (0.017 to
    // 0.033) and, one loop later at 0.07 s, in frame 5 (0.067 to 0.083). Hit leaves no entry
    // because its argument is refused before the method runs.
    f.step(6);  // 0.1 s: the clip starts three times
    // Each failing call is logged where it failed; a missing receiver is a warning, once.
    EXPECT_TRUE(f.log().contains("error in operation 'Explode' of Recorder on 'Hero': boom"));
    EXPECT_TRUE(f.log().contains("error in operation 'Hit' of Recorder on 'Hero': expected an int argument"));
    // The key at 0 comes round at each start of the clip, so a count of 1 shows that the warning
    // is not repeated per pass.
    EXPECT_EQ(
        warnings("animation event 'Nobody' of clip 'HeroController.A': no behaviour on the object has that operation"),
        1);
    // The shorter fragment matches a missing-receiver warning for whatever operation, so a wrong
    // one about Explode or Hit would raise the count.
    EXPECT_EQ(warnings("no behaviour on the object has that operation"), 1) << "Explode and Hit have a receiver";
    // The failing calls did not stop the later key.
    EXPECT_EQ(calls(a), (Calls{"2 Ping", "5 Ping"}));
}

// The clip advances by frame time times speed, and in normal mode also times the time scale. For
// speed 0.5 and scale 0.5 that is 4 x 0.25 x 0.25 = 0.25 s, or 0.125 of the 2 s clip. A negative
// speed freezes the animator instead of playing backwards.
TEST_F(AnimationSystemTest, SpeedAndTimeScaleScaleTheAnimatorAndZeroFreezesIt) {
    struct Case {
        float speed;
        float timeScale;
        const char* updateMode;
        float normalizedTime;  // after 4 frames of 0.25 s through a 2 s clip
    };
    const std::vector<Case> cases = {
        {1, 1, "normal", 0.5f},   {2, 1, "normal", 1.0f},      {0.5f, 0.5f, "normal", 0.125f},
        {0, 1, "normal", 0.0f},   {1, 0, "normal", 0.0f},      {-1, 1, "normal", 0.0f},
        {1, 0, "unscaled", 0.5f}, {1, 0.5f, "unscaled", 0.5f}, {0, 1, "unscaled", 0.0f},
    };
    controller(R"({"states": [{"name": "A", "clip": {"length": 2, "events": [{"time": 0, "operation": "Ping"}]},
                              "hooks": [{"type": "TraceHook"}]}]})");
    f.setFrameTime(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " x " + std::to_string(c.timeScale) + " " + c.updateMode);
        f.engine().clock().setTimeScale(1);
        // The update mode is set as a scene field here, so each case goes through the loader,
        // which finds the controller under the fixture's default name "c".
        f.load(R"({"objects": [{"name": "P", "components": [{"type": "Recorder"}, {"type": "Animator", "fields":
               {"controller": "c", "updateMode": ")" +
               std::string(c.updateMode) + R"("}}]}]})");
        GameObject* o = f.find("P");
        Animator& a = *o->getComponent<Animator>();
        // Speed and time scale are set before the first step, so the new animator runs no frame
        // with other values.
        a.speed = c.speed;
        f.engine().clock().setTimeScale(c.timeScale);
        f.step(4);
        EXPECT_NEAR(a.normalizedTime(), c.normalizedTime, 1e-6f);
        // A frozen animator does not even enter its first state: no hooks, no events.
        auto& recorded = o->getComponent<test::Recorder>()->calls;
        // Both the key at 0 and the trace hook write to the Recorder, so an empty list rules out
        // entering the state as well as firing events.
        EXPECT_EQ(recorded.empty(), c.normalizedTime == 0.0f);
        // The object has to go before the next case loads another one named P, or the lookup by
        // name could meet the old one.
        f.engine().destroy(*o);
        f.step();
    }

    // Frozen, then time comes back: it carries on, and a trigger set meanwhile is taken then.
    Animator& a = animated(R"({"parameters": [{"name": "go", "type": "trigger"}],
        "states": [{"name": "A", "clip": {"length": 2}}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}]}]})");
    f.engine().clock().setTimeScale(1);
    f.step(2);
    f.engine().clock().setTimeScale(0);
    a.SetTrigger("go");
    f.step(5);
    EXPECT_EQ(a.currentStateName(), "A");
    // Two running frames gave 0.5 s of 2 s, and the five frozen ones added nothing.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    f.engine().clock().setTimeScale(1);
    f.step();
    EXPECT_EQ(a.currentStateName(), "B");
}

TEST_F(AnimationSystemTest, StateSpeedMultipliesClipTimeAndHooksSeeTheFrameTime) {
    class ClockHook : public StateHook {
    public:
        // A local class cannot use the test's local variables, so the value leaves through a
        // component on the animated object. The probe is dereferenced unchecked, so it must be
        // added before the first step.
        void onStateUpdate(Animator& a, const StateInfo& s) override {
            a.gameObject().getComponent<test::TintProbe>()->amount = s.deltaTime;
        }
    };
    stateHooks(f.engine()).add<ClockHook>("ClockHook");
    f.setFrameTime(0.25f);
    Animator& a = animated(R"({"states": [{"name": "A", "speed": 2, "clip": {"length": 4},
                                           "hooks": [{"type": "ClockHook"}]}]})");
    auto& probe = a.gameObject().addComponent<test::TintProbe>();
    a.speed = 1.5f;
    f.engine().clock().setTimeScale(0.5f);
    f.step(4);
    // 4 frames x 0.25 s x time scale 0.5 x animator 1.5 x state 2 = 1.5 s of a 4 s clip.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.5f / 4.0f);
    EXPECT_FLOAT_EQ(probe.amount, 0.125f) << "the scaled frame time, without the speeds";
}

TEST_F(AnimationSystemTest, TheDumpShowsEachAnimatorsStateAndParameters) {
    controller(R"({
      "parameters": [{"name": "flag", "type": "bool"}, {"name": "count", "type": "int", "default": 1},
                     {"name": "level", "type": "float"}, {"name": "go", "type": "trigger"}],
      "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "Walk", "clip": {"length": 1}}],
      "defaultState": "Walk"})",
               "hero");
    f.load(R"({"objects": [{"name": "Level", "children": [{"name": "Hero", "components": [
        {"type": "Animator", "fields": {"controller": "hero", "speed": 2, "updateMode": "unscaled"}}]}]}]})");
    Animator& a = *f.find("Hero")->getComponent<Animator>();
    a.SetBool("flag", true);
    a.SetInt("count", 3);
    a.SetFloat("level", 0.5f);
    // No transition in this controller uses the trigger, so nothing consumes it and the dump still
    // shows it as true after a frame.
    a.SetTrigger("go");
    f.setFrameTime(0.25f);
    f.step();
    nlohmann::json dump = f.engine().dump();
    // Level has no animator, so it gets no entry and shows up only in Hero's path.
    ASSERT_EQ(dump["animators"].size(), 1u);
    const auto& entry = dump["animators"][0];
    EXPECT_EQ(entry["path"], "Level/Hero");
    EXPECT_EQ(entry["controller"], "hero");
    EXPECT_EQ(entry["state"], "Walk");
    // One frame of 0.25 s at speed 2 is 0.5 s of a 1 s clip.
    EXPECT_FLOAT_EQ(entry["normalizedTime"].get<float>(), 0.5f);
    EXPECT_EQ(entry["parameters"], nlohmann::json::parse(R"({"flag": true, "count": 3, "level": 0.5, "go": true})"));
    // Read back, the controller is its asset name and the update mode its text, the same forms the
    // scene used to set them.
    EXPECT_EQ(f.field(a, "controller"), "hero");
    EXPECT_EQ(f.field(a, "speed"), 2.0);
    EXPECT_EQ(f.field(a, "updateMode"), "unscaled");
}

TEST_F(AnimationSystemTest, BadAnimatorFieldsInASceneAreLoadErrorsNamingTheField) {
    controller(R"({"states": [{"name": "A"}]})", "hero");
    struct Case {
        const char* fields;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {R"({"controller": "nope"})", "field 'controller': unknown animator controller 'nope'"},
        {R"({"updateMode": "paused"})", "field 'updateMode': expected \"normal\" or \"unscaled\""},
        {R"({"speed": "fast"})", "field 'speed': expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string scene = R"({"objects": [{"id": "hero", "components": [{"type": "Animator", "fields": )" +
                            std::string(c.fields) + "}]}]}";
        try {
            f.load(scene);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            // Source, object id and field must follow each other without a gap, so they are joined
            // into one fragment before the search.
            EXPECT_NE(std::string(e.what()).find("snippet: object 'hero': " + std::string(c.expected)),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace bm
