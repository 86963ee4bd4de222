/*
 * Checks how controller JSON becomes parameters, states, hooks and transitions, and which message
 * comes out when it is faulty. One fixture hands JSON directly to the parser under a fixed file
 * name, so a fault arrives as an exception with a known prefix. The other writes a small content
 * folder and asks the engine's assets by name, where a fault arrives as a null result plus an
 * error text. State names are resolved to indices while parsing, so the expectations refer to
 * states by their position in the list.
 */
#include "core/animation/animator_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/animation/animation_fixture.h"

namespace bm {
namespace {

using Json = nlohmann::json;

// The base constructor has already registered TraceHook and ThrowingHook, so snippets can name
// those hook classes and a name such as Nope is refused.
class AnimatorControllerTest : public test::AnimationTest {
protected:
    // Throws LoadError on faulty content. Unlike controller(), it does not add the result to the
    // assets. The file name given here opens the error messages, and the name "boss" becomes the
    // prefix of inline clip names.
    std::shared_ptr<const AnimatorController> parse(const std::string& json) {
        LoadContext ctx{f.engine().assets(), "controllers/boss.json", "", "", {}};
        return AnimatorController::parse(Json::parse(json), ctx, "boss", stateHooks(f.engine()), f.engine().types());
    }
};

TEST_F(AnimatorControllerTest, ReadsParametersStatesHooksAndTransitions) {
    auto c = parse(R"({
      "parameters": [{"name": "grounded", "type": "bool", "default": true}, {"name": "choice", "type": "int", "default": 1},
                     {"name": "speed", "type": "float", "default": 0.25}, {"name": "jump", "type": "trigger"}],
      "defaultState": "Run",
      "states": [{"name": "Idle"}, {"name": "Run", "speed": 1.5, "clip": {"length": 0.5, "loop": true},
                  "hooks": [{"type": "TraceHook", "fields": {"label": "run"}}]}],
      "transitions": [
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "value": 0.1},
                                                    {"parameter": "choice", "mode": "notEquals", "value": 2}],
         "exitTime": 0.9, "duration": 0},
        {"from": "any", "to": "Run", "conditions": [{"parameter": "jump"}], "canTransitionToSelf": true}]})");
    // List sizes are asserted rather than expected, because the lines after them index the list
    // and would read past its end.
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_TRUE(c->parameters[0].defaultBool);
    EXPECT_EQ(c->parameters[1].defaultInt, 1);
    EXPECT_FLOAT_EQ(c->parameters[2].defaultFloat, 0.25f);
    EXPECT_EQ(c->parameters[3].type, ParameterType::Trigger);
    // Run is the second state, so its name resolves to index 1, although defaultState stands
    // before the states in the text.
    EXPECT_EQ(c->defaultState, 1);
    const AnimatorState& run = c->states[1];
    EXPECT_FLOAT_EQ(run.speed, 1.5f);
    ASSERT_TRUE(run.clip);
    // An inline clip has no name of its own, so it gets the controller's name, a dot and the
    // state's name.
    EXPECT_EQ(run.clip->name, "boss.Run");
    EXPECT_TRUE(run.clip->loop);
    ASSERT_EQ(run.hooks.size(), 1u);
    EXPECT_EQ(run.hooks[0].type, "TraceHook");
    // The controller keeps a hook's type and a way to create it. The new hook must carry the
    // snippet's fields, since a TraceHook without them would be labelled "hook".
    EXPECT_EQ(static_cast<test::TraceHook&>(*run.hooks[0].create()).label, "run");
    ASSERT_EQ(run.transitions.size(), 1u);
    const AnimatorTransition& t = run.transitions[0];
    // A transition is stored with the state it leaves and holds its target as an index; Idle is 0.
    EXPECT_EQ(t.to, 0);
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0].mode, ConditionMode::Less);
    EXPECT_EQ(t.conditions[1].mode, ConditionMode::NotEquals);
    EXPECT_DOUBLE_EQ(t.conditions[1].threshold, 2.0);
    // The exit time is optional, so reading its value also checks that it was given.
    EXPECT_FLOAT_EQ(t.exitTime.value(), 0.9f);
    // Transitions from "any" belong to no single state and are kept in a list of their own.
    ASSERT_EQ(c->anyStateTransitions.size(), 1u);
    EXPECT_TRUE(c->anyStateTransitions[0].canTransitionToSelf);
    // The snippet gives this condition no mode. For a trigger the parser fills in "set", the one
    // mode it accepts there.
    EXPECT_EQ(c->anyStateTransitions[0].conditions[0].mode, ConditionMode::TriggerSet);
}

// Every case is well-formed JSON that fails on its content. A fault inside a state, parameter or
// transition names that part before the field, while a fault in the controller itself names just
// the field.
TEST_F(AnimatorControllerTest, FaultyControllersAreErrorsNamingThePartAndTheField) {
    const std::string states = R"("states": [{"name": "Idle"}, {"name": "Jump"}])";
    // One parameter for each set of condition rules: a trigger, a bool and a number.
    const std::string params = R"("parameters": [{"name": "go", "type": "trigger"}, {"name": "on", "type": "bool"},
                                                 {"name": "n", "type": "int"}])";
    // Puts a single transition into an otherwise valid controller, so the messages call it
    // transition 0.
    auto with = [&](const std::string& transition) {
        return "{" + params + ", " + states + R"(, "transitions": [)" + transition + "]}";
    };
    struct Case {
        // Owns its text, because with() returns a temporary string; the expected text can stay a
        // pointer to a literal.
        std::string json;
        const char* expected;
    };
    // The expected texts are fragments, so many of the transition cases start at the field and
    // leave out the object. A track inside an inline clip is named through its state, as in 'state
    // A clip track 0', where the key at 3 s lies outside a clip of 1 s. A bool condition without a
    // mode is refused and reported as got "", although a trigger condition may leave its mode out.
    const std::vector<Case> cases = {
        {R"({"parameters": []})", "field 'states': a controller needs at least one state"},
        {R"({"states": []})", "field 'states': a controller needs at least one state"},
        {R"({"states": [{"name": "A"}], "layers": []})", "field 'layers': unknown key"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "object 'state A': field 'name': a second state named 'A'"},
        {R"({"states": [{"name": "any"}]})", "object 'state any': field 'name': \"any\" stands for every state"},
        {R"({"states": [{"name": "A", "speed": -1}]})",
         "object 'state A': field 'speed': a state's speed is 0 or more"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})",
         "object 'state A': field 'clip': unknown animation clip 'missing'"},
        {R"({"states": [{"name": "A", "clip": 3}]})", "object 'state A': field 'clip': expected a clip name"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [{"property": "active", "keys": [[3, true]]}]}}]})",
         "object 'state A clip track 0': field 'keys[0]': key time 3 is outside the clip"},
        {R"({"states": [{"name": "A", "hooks": [{"type": "Nope"}]}]})",
         "object 'state A': field 'hooks[0].type': unknown state hook class 'Nope'"},
        {R"({"states": [{"name": "A", "hooks": [{"type": "TraceHook", "fields": {"timer": 1}}]}]})",
         "object 'state A': field 'hooks[0].fields.timer': state hook class 'TraceHook' has no such field"},
        {R"({"states": [{"name": "A", "hooks": [{"type": "TraceHook", "fields": {"label": 1}}]}]})",
         "object 'state A': field 'hooks[0].fields.label': expected a string"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "field 'defaultState': no state 'B'"},
        {R"({"parameters": [{"name": "x", "type": "vector"}], "states": [{"name": "A"}]})",
         "object 'parameter x': field 'type': expected \"bool\", \"int\", \"float\" or \"trigger\""},
        {R"({"parameters": [{"name": "x", "type": "int", "default": 0.5}], "states": [{"name": "A"}]})",
         "object 'parameter x': field 'default': expected a whole number"},
        {R"({"parameters": [{"name": "x", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "object 'parameter x': field 'default': a trigger always starts unset"},
        {R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "int"}], "states": [{"name": "A"}]})",
         "object 'parameter x': field 'name': a second parameter named 'x'"},
        {with(R"({"from": "Idle", "to": "Fly", "conditions": [{"parameter": "go"}]})"),
         "object 'transition 0 (Idle -> Fly)': field 'to': no state 'Fly'"},
        {with(R"({"from": "Fly", "to": "Idle", "conditions": [{"parameter": "go"}]})"),
         "object 'transition 0 (Fly -> Idle)': field 'from': no state 'Fly' (use \"any\" for every state)"},
        {with(R"({"from": "Idle", "to": "Jump"})"),
         "object 'transition 0 (Idle -> Jump)': field 'conditions': a transition needs a condition or an exit time"},
        {with(R"({"from": "Idle", "to": "Jump", "exitTime": 1, "duration": 0.25})"),
         "field 'duration': transitions are instant"},
        {with(R"({"from": "Idle", "to": "Jump", "exitTime": -1})"), "field 'exitTime': a normalised time is 0 or more"},
        {with(R"({"from": "Idle", "to": "Jump", "exitTime": 1, "canTransitionToSelf": true})"),
         "field 'canTransitionToSelf': only transitions from \"any\" can choose this"},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "gone"}]})"),
         "field 'conditions[0].parameter': no parameter 'gone' in this controller"},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "on", "mode": "greater", "value": 1}]})"),
         "field 'conditions[0].mode': a bool condition is \"true\" or \"false\", got \"greater\""},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "on"}]})"),
         "field 'conditions[0].mode': a bool condition is \"true\" or \"false\", got \"\""},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "go", "mode": "true"}]})"),
         "field 'conditions[0].mode': a trigger condition is \"set\""},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "n", "mode": "equals"}]})"),
         "field 'conditions[0].value': this comparison needs a number to compare with"},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "on", "mode": "true", "value": 1}]})"),
         "field 'conditions[0].value': mode \"true\" compares with no value"},
        {with(R"({"from": "Idle", "to": "Jump", "conditions": [{"parameter": "n", "mode": "above", "value": 1}]})"),
         "field 'conditions[0].mode': a number condition is \"greater\", \"less\", \"equals\" or \"notEquals\""},
    };
    // The file name must stand at the very start of the message, while the fragment may stand
    // anywhere in it. The helper also adds the case's JSON to the trace, so a failure shows which
    // row it came from.
    for (const Case& c : cases)
        expectLoadError([&](const std::string& json) { parse(json); }, c.json, "controllers/boss.json: ",
                        c.expected);
}

// Content files: controllers and clips are found by name in their folders.
class ControllerFilesTest : public ::testing::Test {
protected:
    // Clears the folder first, since a run that was cut short never reached the destructor and
    // left its files behind. The root must be set before the first write, which builds its path
    // from it.
    ControllerFilesTest() {
        root = std::filesystem::path(::testing::TempDir()) / "brindlemoor_controller_files";
        std::filesystem::remove_all(root);
        write("build_list.json", R"({"scenes": []})");
        write("controllers/door.json", R"({"parameters": [{"name": "open", "type": "trigger"}],
            "states": [{"name": "Shut"}, {"name": "Opening", "clip": "door_open"}],
            "transitions": [{"from": "Shut", "to": "Opening", "conditions": [{"parameter": "open"}]}]})");
        write("clips/door_open.json", R"({"length": 0.5, "events": [{"time": 0.5, "operation": "Opened"}]})");
        // This controller is well formed itself and fails only through the clip it names.
        write("controllers/broken.json", R"({"states": [{"name": "A", "clip": "bad_clip"}]})");
        // A scale key takes an [x, y] pair, so true is refused.
        write("clips/bad_clip.json", R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0, true]]}]})");
        // The text breaks off inside the states array, so it fails as JSON before its content can
        // be checked.
        write("controllers/garbled.json", R"({"states": [)");
    }
    // Runs after the test body, so an engine that is local to the test is already gone when its
    // content folder is deleted.
    ~ControllerFilesTest() override { std::filesystem::remove_all(root); }
    // An ofstream does not create folders, so the parent is made first; for build_list.json that
    // is the root itself. The stream is a temporary, so the file is written out and closed by the
    // end of the statement, before an engine reads it.
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    std::filesystem::path root;
};

// An asset's name is its file name without folder and extension, so "door" stands for
// controllers/door.json and "door_open" for clips/door_open.json.
TEST_F(ControllerFilesTest, ControllersLoadByNameWithTheirClipsAndReportFaultyFiles) {
    EngineOptions options;
    // The content root must be in the options before the fixture is built from them.
    options.contentRoot = root;
    test::SceneFixture f(options);
    std::string error;
    auto door = f.engine().assets().get<AnimatorController>("door", error);
    ASSERT_TRUE(door) << error;
    auto clip = f.engine().assets().get<AnimationClip>("door_open", error);
    // Compares pointers: asking for the clip after the controller must return the very object that
    // the state holds, not a second one read from the same file.
    EXPECT_EQ(door->states[1].clip, clip) << "the state shares the clip asset";
    EXPECT_EQ(clip->events.at(0).operation, "Opened");

    // Through the assets, a faulty file gives a null result and fills in the error, where a direct
    // call to the parser would throw.
    EXPECT_FALSE(f.engine().assets().get<AnimatorController>("broken", error));
    // Both files are named: the controller's state, then the clip's own track and key.
    EXPECT_NE(error.find("broken.json: object 'state A': field 'clip': "), std::string::npos) << error;
    // In a clip file the part is just 'track 0', without the state that prefixes a track of an
    // inline clip.
    EXPECT_NE(error.find("bad_clip.json: object 'track 0': field 'keys[0]': expected [x, y]"), std::string::npos)
        << error;
    // The error string is reused from the failure above, whose files have other names, so finding
    // garbled.json in it shows that this call wrote its own message.
    EXPECT_FALSE(f.engine().assets().get<AnimatorController>("garbled", error));
    EXPECT_NE(error.find("garbled.json: not valid JSON"), std::string::npos) << error;
}

}  // namespace
}  // namespace bm
