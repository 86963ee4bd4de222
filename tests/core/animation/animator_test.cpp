/*
 * Steps an Animator frame by frame and checks the current state, the parameters and the hook trace
 * that result. Each test hands a JSON controller to animated(), then mixes parameter calls with
 * f.step(). A parameter write can be read back at once, while a transition needs a step. The step
 * that enters a state takes no transition out of it, which is why many tests step once before they
 * set anything. calls() gives the trace lines of one animator's hooks, and warnings() counts
 * matching log entries.
 */
#include "core/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/animation/animation_fixture.h"
#include "core/scene/game_object.h"

namespace bm {
namespace {

using Calls = std::vector<std::string>;
using AnimatorTest = test::AnimationTest;

// A chain A -> B -> C where both transitions listen to the same trigger.
constexpr const char* kChain = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "ready", "type": "bool", "default": true}],
  "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
  "transitions": [
    {"from": "A", "to": "B", "conditions": [{"parameter": "go"}, {"parameter": "ready", "mode": "true"}]},
    {"from": "B", "to": "C", "conditions": [{"parameter": "go", "mode": "set"}]}
  ]})";

// Both transitions of kChain test "go", so a trigger that stayed set after A -> B would carry the
// animator on to C within the five extra steps. Only a second SetTrigger may do that.
TEST_F(AnimatorTest, ATriggerIsConsumedByOneTransitionNotByTwo) {
    Animator& a = animated(kChain);
    // This step enters A. Without it the step after SetTrigger would be the entering one and would
    // still end in A.
    f.step();
    ASSERT_EQ(a.currentStateName(), "A");
    a.SetTrigger("go");
    a.SetTrigger("go");  // setting it twice is still one trigger
    f.step();
    EXPECT_EQ(a.currentStateName(), "B");
    EXPECT_FALSE(a.GetTrigger("go"));
    // B -> C listens to the same trigger, but A -> B took it.
    f.step(5);
    EXPECT_EQ(a.currentStateName(), "B");
    a.SetTrigger("go");
    f.step();
    EXPECT_EQ(a.currentStateName(), "C");
}

// A trigger is cleared by the transition that fires on it, not by time or by a failed test. Three
// cases follow: another condition is false, the current state has no transition that tests it, and
// ResetTrigger withdraws it.
TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    Animator& a = animated(kChain);
    a.SetBool("ready", false);
    a.SetTrigger("go");
    // A -> B also needs "ready": the trigger waits, however long.
    f.step(30);
    EXPECT_EQ(a.currentStateName(), "A");
    EXPECT_TRUE(a.GetTrigger("go"));
    a.SetBool("ready", true);
    f.step();
    EXPECT_EQ(a.currentStateName(), "B");
    EXPECT_FALSE(a.GetTrigger("go"));

    // A trigger that no transition of the current state tests is kept for a later state.
    a.Play("C");
    f.step();
    // C has no outgoing transition, so nothing can consume the trigger during the ten steps. It is
    // still set when A is entered again, and "ready" has been true since the first part.
    a.SetTrigger("go");
    f.step(10);
    EXPECT_TRUE(a.GetTrigger("go"));
    a.Play("A");
    f.step();  // entering A: no transition in the step that entered it
    EXPECT_EQ(a.currentStateName(), "A");
    f.step();
    EXPECT_EQ(a.currentStateName(), "B");

    // ResetTrigger takes it back before anything sees it.
    a.Play("A");
    f.step();
    a.SetTrigger("go");
    a.ResetTrigger("go");
    // "ready" is still true here, so the reset trigger is the one thing that keeps A from moving
    // on to B.
    f.step(3);
    EXPECT_EQ(a.currentStateName(), "A");
}

// Exit times count in clip lengths, not seconds: 1.0 on the 1 s clip is 1 s, 0.5 on the 1 s clip
// is 0.5 s, and 2.0 on the 0.5 s loop is 1 s. A transition without conditions fires on its exit
// time alone.
TEST_F(AnimatorTest, ExitTimeHoldsATransitionUntilTheStateHasPlayedThatFar) {
    f.setFrameTime(0.1f);
    Animator& a = animated(R"({
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "loops", "type": "bool"}],
      "states": [
        {"name": "Once", "clip": {"length": 1}},
        {"name": "Half", "clip": {"length": 1}},
        {"name": "Looping", "clip": {"length": 0.5, "loop": true}},
        {"name": "Done"}],
      "transitions": [
        {"from": "Once", "to": "Half", "exitTime": 1.0},
        {"from": "Half", "to": "Looping", "exitTime": 0.5, "conditions": [{"parameter": "go"}]},
        {"from": "Looping", "to": "Done", "exitTime": 2.0}
      ]})");
    // 10 frames of 0.1 s play the 1 s clip once; the transition fires in the step after.
    f.step(10);
    EXPECT_EQ(a.currentStateName(), "Once");
    // A tolerance is needed because ten additions of 0.1f need not give exactly 1.
    EXPECT_NEAR(a.normalizedTime(), 1.0f, 1e-5f);
    f.step();
    EXPECT_EQ(a.currentStateName(), "Half");

    // The trigger is set early; it waits for the exit time and is consumed then.
    a.SetTrigger("go");
    // Half already played 0.1 s in the step that entered it, so four more steps bring it to 0.5 s.
    // The transition is tested before time advances, so it fires in the fifth.
    f.step(4);
    EXPECT_EQ(a.currentStateName(), "Half");
    EXPECT_TRUE(a.GetTrigger("go"));
    f.step();
    EXPECT_EQ(a.currentStateName(), "Looping");
    EXPECT_FALSE(a.GetTrigger("go"));

    // Exit time 2 on a looping clip: two loops of 0.5 s.
    f.step(9);
    EXPECT_EQ(a.currentStateName(), "Looping");
    f.step();
    EXPECT_EQ(a.currentStateName(), "Done");
}

// The any-state transitions stand last in the list, so when one beats Idle -> Run it is not by
// list order. "speed" is never set, and the test counts on its two transitions staying quiet.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndReenterOnlyWhenAllowed) {
    Animator& a = animated(R"({
      "parameters": [{"name": "hurt", "type": "trigger"}, {"name": "stun", "type": "trigger"},
                     {"name": "speed", "type": "float"}],
      "states": [
        {"name": "Idle", "hooks": [{"type": "TraceHook", "fields": {"label": "idle"}}]},
        {"name": "Run"},
        {"name": "Hurt", "hooks": [{"type": "TraceHook", "fields": {"label": "hurt"}}]},
        {"name": "Stunned", "hooks": [{"type": "TraceHook", "fields": {"label": "stun"}}]}],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "hurt"}]},
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.1}]},
        {"from": "Hurt", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "value": -5}]},
        {"from": "any", "to": "Hurt", "conditions": [{"parameter": "hurt"}]},
        {"from": "any", "to": "Stunned", "conditions": [{"parameter": "stun"}], "canTransitionToSelf": true}
      ]})");
    f.step();
    // Idle -> Run and any -> Hurt both listen to "hurt": the any-state one wins and takes it.
    a.SetTrigger("hurt");
    f.step();
    EXPECT_EQ(a.currentStateName(), "Hurt");
    EXPECT_FALSE(a.GetTrigger("hurt"));

    // From another state too; but not into the state it is in.
    calls(a).clear();
    a.SetTrigger("hurt");
    f.step(3);
    EXPECT_EQ(a.currentStateName(), "Hurt");
    EXPECT_TRUE(a.GetTrigger("hurt")) << "no transition fired, so nothing consumed it";
    for (const std::string& c : calls(a)) EXPECT_EQ(c.find("hurt.enter"), std::string::npos) << c;

    // A transition that may re-enter its own state restarts it each time.
    a.ResetTrigger("hurt");
    a.SetTrigger("stun");
    f.step();
    a.SetTrigger("stun");
    f.step();
    EXPECT_EQ(a.currentStateName(), "Stunned");
    int entries = 0;
    // Each comparison adds 1 for a matching line and 0 otherwise. The two entries are Hurt ->
    // Stunned and Stunned -> Stunned.
    for (const std::string& c : calls(a)) entries += c.find("stun.enter") != std::string::npos;
    EXPECT_EQ(entries, 2);
}

// A trace line reads frame number, hook label, callback, state, then the hook's own call counter.
// The expected list fixes the order within a step: the old state's exits, the new state's enters,
// then the new state's updates, with hooks of one state in the order they are listed. A state gets
// no update in the step that leaves it.
TEST_F(AnimatorTest, StateHooksRunEnterUpdateExitInOrderOnTheirOwnCopies) {
    const char* json = R"({
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "back", "type": "trigger"}],
      "states": [
        {"name": "A", "hooks": [{"type": "TraceHook", "fields": {"label": "a"}}]},
        {"name": "B", "hooks": [{"type": "TraceHook", "fields": {"label": "b"}}, {"type": "TraceHook"}]}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"parameter": "go"}]},
        {"from": "B", "to": "A", "conditions": [{"parameter": "back"}]}
      ]})";
    Animator& a = animated(json);
    f.step(2);
    a.SetTrigger("go");
    f.step();
    a.SetTrigger("back");
    f.step();
    // The counter (#n) belongs to one hook copy: re-entering A keeps counting on the same copy.
    EXPECT_EQ(calls(a), (Calls{"1 a.enter A #1", "1 a.update A #2", "2 a.update A #3", "3 a.exit A #4",
                               "3 b.enter B #1", "3 hook.enter B #1", "3 b.update B #2", "3 hook.update B #2",
                               "4 b.exit B #3", "4 hook.exit B #3", "4 a.enter A #5", "4 a.update A #6"}));

    // Another animator with the same controller has copies of its own.
    Animator& other = animated(json, "Other");
    // The frame number runs on for the whole scene, hence 5, while the counter starts at #1
    // because this animator's hook has never been called.
    f.step();
    EXPECT_EQ(calls(other), (Calls{"5 a.enter A #1", "5 a.update A #2"}));
}

// ThrowingHook stands before the TraceHook in the same state, so the trace shows that a throw
// skips neither the next hook nor the update that follows. The log must name the callback, the
// hook type and the state.
TEST_F(AnimatorTest, HooksDriveTheAnimatorAndAThrowingHookEndsOnlyItsOwnCall) {
    Animator& a = animated(R"({
      "parameters": [{"name": "next", "type": "trigger"}],
      "states": [
        {"name": "Intro", "hooks": [{"type": "ThrowingHook"},
                                    {"type": "TraceHook", "fields": {"label": "intro", "triggerOnEnter": "next"}}]},
        {"name": "Fight"}],
      "transitions": [{"from": "Intro", "to": "Fight", "conditions": [{"parameter": "next"}]}]})");
    f.step();
    EXPECT_TRUE(f.log().contains("onStateEnter of state hook ThrowingHook in state 'Intro'"));
    EXPECT_TRUE(f.log().contains("hook failed"));
    EXPECT_EQ(calls(a), (Calls{"1 intro.enter Intro #1", "1 intro.update Intro #2"}));
    // The trigger set by the enter hook is taken in the next step.
    EXPECT_EQ(a.currentStateName(), "Intro");
    // The enter hook set "next" during the step that entered Intro, and that step takes no
    // transition, so Fight is reached one step later.
    f.step();
    EXPECT_EQ(a.currentStateName(), "Fight");
}

// Each row gets an animator of its own, makes the same bad call twice and expects one warning,
// with the parameters left at their defaults.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    const char* json = R"({
      "parameters": [{"name": "flag", "type": "bool", "default": true}, {"name": "count", "type": "int", "default": 4},
                     {"name": "level", "type": "float", "default": 0.5}, {"name": "go", "type": "trigger"}],
      "states": [{"name": "A"}]})";
    struct Case {
        const char* name;
        // The getter rows check the fallback value inside the call: false for bool and trigger, 0
        // for int and float.
        std::function<void(Animator&)> call;
        // A part of the expected warning that tells an unknown name from a wrong type.
        const char* why;
    };
    // The first nine rows use a name the controller lacks; the last four use a parameter that
    // exists with another type.
    const std::vector<Case> cases = {
        {"SetBool", [](Animator& a) { a.SetBool("nope", true); }, "has no such parameter"},
        {"SetInt", [](Animator& a) { a.SetInt("nope", 1); }, "has no such parameter"},
        {"SetFloat", [](Animator& a) { a.SetFloat("nope", 1); }, "has no such parameter"},
        {"SetTrigger", [](Animator& a) { a.SetTrigger("nope"); }, "has no such parameter"},
        {"ResetTrigger", [](Animator& a) { a.ResetTrigger("nope"); }, "has no such parameter"},
        {"GetBool", [](Animator& a) { EXPECT_FALSE(a.GetBool("nope")); }, "has no such parameter"},
        {"GetInt", [](Animator& a) { EXPECT_EQ(a.GetInt("nope"), 0); }, "has no such parameter"},
        {"GetFloat", [](Animator& a) { EXPECT_EQ(a.GetFloat("nope"), 0.0f); }, "has no such parameter"},
        {"GetTrigger", [](Animator& a) { EXPECT_FALSE(a.GetTrigger("nope")); }, "has no such parameter"},
        {"SetFloat on a bool", [](Animator& a) { a.SetFloat("flag", 2); }, "is a bool, not a float"},
        {"SetTrigger on an int", [](Animator& a) { a.SetTrigger("count"); }, "is an int, not a trigger"},
        {"GetInt on a float", [](Animator& a) { EXPECT_EQ(a.GetInt("level"), 0); }, "is a float, not an int"},
        {"GetBool on a trigger", [](Animator& a) { EXPECT_FALSE(a.GetBool("go")); }, "is a trigger, not a bool"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A separate object name per row lets the warning be matched to the animator that caused
        // it.
        std::string object = "Obj" + std::to_string(i);
        Animator& a = animated(json, object);
        cases[i].call(a);
        cases[i].call(a);
        f.step();
        EXPECT_EQ(warnings("Animator on '" + object + "'"), 1);
        // Both counts are 1 on a log with one row's output, so the warning that names the object
        // is not repeated under another wording.
        EXPECT_EQ(warnings(cases[i].why), 1);
        EXPECT_TRUE(a.GetBool("flag"));
        EXPECT_EQ(a.GetInt("count"), 4);
        EXPECT_EQ(a.GetFloat("level"), 0.5f);
        EXPECT_FALSE(a.GetTrigger("go"));
        // Many rows share the text "has no such parameter", so the count above only works if the
        // log starts empty for each row.
        f.log().clear();
    }

    // Without a controller, and with a state that does not exist.
    Animator& bare = f.object("Bare").addComponent<Animator>();
    bare.SetBool("flag", true);
    EXPECT_FALSE(bare.GetBool("flag"));
    f.step();
    // The write, the read and the step all ran without a controller and together gave one warning.
    EXPECT_EQ(warnings("no controller"), 1);
    Animator& a = animated(json, "Player");
    f.step();
    a.Play("Missing");
    f.step();
    EXPECT_EQ(a.currentStateName(), "A");
    EXPECT_EQ(warnings("Play(\"Missing\")"), 1);
}

// Operations are looked up by name on the game object, both by invoke() and by clip events. The
// string argument carries the parameter or state name, so a bool needs the two operations
// SetBoolTrue and SetBoolFalse.
TEST_F(AnimatorTest, ButtonsAndEventsDriveTheAnimatorByOperationName) {
    Animator& a = animated(R"({
      "parameters": [{"name": "open", "type": "trigger"}, {"name": "lit", "type": "bool"}],
      "states": [{"name": "Closed"}, {"name": "Open", "clip": {"length": 1, "events": [
                   {"time": 0, "operation": "SetBoolTrue", "argument": "lit"},
                   {"time": 0, "operation": "SetTrigger", "argument": "open"}]}}],
      "transitions": [{"from": "Open", "to": "Closed", "conditions": [{"parameter": "open"}]},
                      {"from": "Closed", "to": "Open", "conditions": [{"parameter": "open"}]}]})");
    GameObject& o = a.gameObject();
    f.step();
    // As a button press does: by name, with one argument.
    EXPECT_EQ(f.engine().types().invoke(o, "SetTrigger", Arg{std::string("open")}), 1);
    EXPECT_TRUE(a.GetTrigger("open"));
    // Closed -> Open consumes "open", then the event at time 0 fires in this same step and sets it
    // again. The next step therefore goes back to Closed.
    f.step();
    EXPECT_EQ(a.currentStateName(), "Open");
    // The Open clip's events reached the animator itself: lit, and the trigger that leads back.
    EXPECT_TRUE(a.GetBool("lit"));
    f.step();
    EXPECT_EQ(a.currentStateName(), "Closed");

    f.engine().types().invoke(o, "SetBoolFalse", Arg{std::string("lit")});
    // No step lies between the call and the check: an invoked operation acts at once.
    EXPECT_FALSE(a.GetBool("lit"));
    f.engine().types().invoke(o, "SetBoolTrue", Arg{std::string("lit")});
    EXPECT_TRUE(a.GetBool("lit"));
    f.engine().types().invoke(o, "SetTrigger", Arg{std::string("open")});
    f.engine().types().invoke(o, "ResetTrigger", Arg{std::string("open")});
    EXPECT_FALSE(a.GetTrigger("open"));
    f.engine().types().invoke(o, "Play", Arg{std::string("Open")});
    f.step();
    EXPECT_EQ(a.currentStateName(), "Open");
}

// Frames of 0.25 s on a 1 s clip give exact quarters. Play on the current state is a full restart
// with exit and enter, and switching the object off resets both state and parameters.
TEST_F(AnimatorTest, PlayRestartsAStateAndSwitchingOffStartsOverFromTheDefaults) {
    f.setFrameTime(0.25f);
    Animator& a = animated(R"({
      "parameters": [{"name": "flag", "type": "bool", "default": true}, {"name": "go", "type": "trigger"}],
      "states": [{"name": "A", "clip": {"length": 1}, "hooks": [{"type": "TraceHook", "fields": {"label": "a"}}]},
                 {"name": "B", "clip": {"length": 1}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}]}]})");
    f.step(2);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    a.Play("A");
    f.step();
    // A restart gives 0.25 after one step; had the clip played on, it would be 0.75.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    EXPECT_EQ(calls(a)[3], "3 a.exit A #4");
    EXPECT_EQ(calls(a)[4], "3 a.enter A #5");

    a.SetBool("flag", false);
    a.SetTrigger("go");
    f.step();
    ASSERT_EQ(a.currentStateName(), "B");
    a.gameObject().setActive(false);
    // The reset happens inside setActive(false): "flag" is true and the state is A again before
    // any step runs.
    EXPECT_TRUE(a.GetBool("flag"));
    EXPECT_EQ(a.currentStateName(), "A");
    f.step(3);
    EXPECT_EQ(a.normalizedTime(), 0.0f) << "an animator on a switched-off object does not run";
    a.gameObject().setActive(true);
    calls(a).clear();
    f.step();
    // Frames kept counting while the object was off: 2 + 1 + 1 + 3 steps, so this is the 8th. The
    // hook counter goes on from #7, the exit towards B, so the reset keeps the same hook copies.
    EXPECT_EQ(calls(a), (Calls{"8 a.enter A #8", "8 a.update A #9"}));
}

}  // namespace
}  // namespace bm
