/*
 * Loads small JSON scenes in which a button's onClick list holds bindings of target, operation and
 * argument, clicks the button, and reads the outcome from the probe's call list or the log. A
 * binding with a bad shape, an unresolved target or an unknown operation is refused while loading
 * with a LoadError. An argument of the wrong type, an operation that throws or a target destroyed
 * later shows up only at the click, as a log line. UiProbe has to be registered with an engine
 * before a scene that uses it is loaded.
 */
#include "core/ui/bound_operation.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ui/button.h"
#include "support/scene_fixture.h"
#include "ui_probe.h"

namespace bm {
namespace {

using test::UiProbe;

// A probe object "p" and a button "b" whose onClick holds the given bindings (JSON text).
std::string buttonScene(const std::string& bindings) {
    // The text is pasted between the onClick brackets, so it may be one binding or several
    // separated by commas. The order of the roots matters: tests take the probe as front() and the
    // button as back().
    return R"({"objects": [
        {"id": "p", "name": "Probe", "components": [{"type": "UiProbe"}]},
        {"id": "panel", "name": "Panel", "active": false},
        {"id": "b", "name": "Btn", "components": [{"type": "Button", "fields": {"onClick": [)" +
           bindings + "]}}]}]}";
}

class BoundOperationTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    void SetUp() override { f.engine().types().add<UiProbe>("UiProbe"); }
    Button& load(const std::string& bindings) {
        auto roots = f.load(buttonScene(bindings));
        return *roots.back()->getComponent<Button>();
    }
    // Both lookups are dereferenced unchecked, so call this only while the Probe object and its
    // component exist.
    UiProbe& probe() { return *f.find("Probe")->getComponent<UiProbe>(); }
};

// The expected text shows the value after conversion: the integer 3 given to Scale is recorded as
// 3.000000, and a reference to id b is recorded under that object's name, Btn.
TEST_F(BoundOperationTest, EachArgumentKindReachesTheOperationConverted) {
    struct Case {
        const char* binding;
        const char* call;
    } cases[] = {
        {R"({"target": {"ref": "p"}, "operation": "Hit", "argument": 7})", "Hit 7"},
        {R"({"target": {"ref": "p"}, "operation": "Flag", "argument": true})", "Flag true"},
        {R"({"target": {"ref": "p"}, "operation": "Scale", "argument": 0.5})", "Scale 0.500000"},
        {R"({"target": {"ref": "p"}, "operation": "Scale", "argument": 3})", "Scale 3.000000"},
        {R"({"target": {"ref": "p"}, "operation": "Name", "argument": "menu"})", "Name menu"},
        {R"({"target": {"ref": "p"}, "operation": "Pick", "argument": {"ref": "b"}})", "Pick Btn"},
        {R"({"target": {"ref": "p"}, "operation": "Pick", "argument": null})", "Pick none"},
        {R"({"target": {"ref": "p"}, "operation": "Poke"})", "Poke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // Each row gets its own engine and probe, so the call list compared below holds this row's
        // call alone. SetUp registered UiProbe only with the engine of f, hence the second
        // registration.
        test::SceneFixture local;
        local.engine().types().add<UiProbe>("UiProbe");
        auto roots = local.load(buttonScene(c.binding));
        ASSERT_TRUE(roots.back()->getComponent<Button>()->click());
        EXPECT_EQ(roots.front()->getComponent<UiProbe>()->calls, std::vector<std::string>{c.call});
    }
}

TEST_F(BoundOperationTest, BadBindingsAreLoadErrorsNamingFileObjectAndField) {
    struct Case {
        const char* binding;
        const char* why;
    } cases[] = {
        {R"({"operation": "Hit"})", "needs a target"},
        {R"({"target": null, "operation": "Hit"})", "needs a target"},
        {R"({"target": {"ref": "nobody"}, "operation": "Hit"})", "dangling reference to 'nobody'"},
        {R"({"target": {"ref": "p"}, "operation": "Hitt"})", "no component of 'Probe' has this operation"},
        {R"({"target": {"ref": "p"}})", "needs an operation name"},
        {R"({"target": {"ref": "p"}, "operation": ""})", "needs an operation name"},
        {R"({"target": {"ref": "p"}, "operation": "Hit", "argument": [1, 2]})", "an argument must be"},
        {R"({"target": {"ref": "p"}, "operation": "Hit", "args": 1})", "unknown key 'args'"},
        {R"("Hit")", "a bound operation must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        try {
            f.load(buttonScene(c.binding));
            // Reached only when load did not throw, so a bad binding that is accepted fails the
            // test.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            std::string what = e.what();
            // The object appears under its id b, not its name Btn. The searched text has no
            // closing quote after onClick, so a field path that continues past that point still
            // matches.
            EXPECT_NE(what.find("snippet: object 'b': field 'onClick"), std::string::npos) << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << what;
        }
    }
}

TEST_F(BoundOperationTest, ErrorsAtRunTimeAreLoggedAndTheNextBindingStillRuns) {
    // In order: an operation that throws, an argument of the wrong type, and a valid binding. The
    // probe ends with "Hit 1" alone, so the first two recorded nothing and did not stop the third.
    Button& b = load(R"({"target": {"ref": "p"}, "operation": "Fail"},
                        {"target": {"ref": "p"}, "operation": "Hit", "argument": "not a number"},
                        {"target": {"ref": "p"}, "operation": "Hit", "argument": 1})");
    // The throwing listener is added before the one that sets the flag, so the flag proves that an
    // exception ends only its own listener and not the round of calls.
    b.clickListeners.push_back([] { throw std::runtime_error("listener broke"); });
    bool secondListener = false;
    b.clickListeners.push_back([&] { secondListener = true; });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(probe().calls, std::vector<std::string>{"Hit 1"});
    EXPECT_TRUE(secondListener);
    EXPECT_TRUE(f.log().contains("operation 'Fail' of UiProbe on 'Probe': probe failed on purpose"));
    EXPECT_TRUE(f.log().contains("operation 'Hit' of UiProbe on 'Probe': expected an int argument"));
    EXPECT_FALSE(f.log().contains("has operation")) << "the operations exist; they failed";
    EXPECT_TRUE(f.log().contains("Button on 'Btn': click listener: listener broke"));
}

TEST_F(BoundOperationTest, AnOperationWhoseComponentWasRemovedIsReported) {
    // The scene loads although "yes" is no bool: that an operation exists is checked at load, the
    // type of its argument only at the click.
    Button& b = load(R"({"target": {"ref": "p"}, "operation": "Poke"},
                        {"target": {"ref": "panel"}, "operation": "SetActive", "argument": "yes"})");
    // Only the component goes. The Probe object stays, so the target still resolves and can be
    // named in the log, but nothing on it offers Poke.
    f.engine().destroy(probe());
    f.step();
    EXPECT_TRUE(b.click());
    EXPECT_TRUE(f.log().contains("Button on 'Btn': no component of 'Probe' has operation 'Poke'"));
    EXPECT_TRUE(f.log().contains("Button on 'Btn': bound operation 'SetActive' on 'Panel': expected a bool argument"));
}

TEST_F(BoundOperationTest, ADestroyedTargetIsReportedNotCalled) {
    Button& b = load(R"({"target": {"ref": "p"}, "operation": "Poke"})");
    // Here the whole object goes, so the log line names the operation but not the target.
    f.engine().destroy(*f.find("Probe"));
    f.step();
    EXPECT_TRUE(b.click());
    EXPECT_TRUE(f.log().contains("Button on 'Btn': the target of bound operation 'Poke' is gone"));
}

TEST_F(BoundOperationTest, SetActiveSwitchesAnyObject) {
    Button& b = load(R"({"target": {"ref": "panel"}, "operation": "SetActive", "argument": true})");
    GameObject* panel = nullptr;
    // Walks the graph's whole object list, which is why null entries have to be skipped.
    for (GameObject* o : f.engine().graph().objects())
        if (o && o->name == "Panel") panel = o;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    b.click();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(BoundOperationTest, BindingsAppearInTheDump) {
    load(
        R"({"target": {"ref": "p"}, "operation": "Hit", "argument": 7}, {"target": {"ref": "p"}, "operation": "Poke"})");
    nlohmann::json dump = f.engine().dump();
    nlohmann::json onClick;
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "Button") onClick = c["fields"]["onClick"];
    // The dump gives the target by its name, Probe, where the scene used the id p, and writes a
    // missing argument as null. The order of the bindings counts in this comparison, the order of
    // keys within one does not.
    EXPECT_EQ(onClick, nlohmann::json::parse(R"([{"target": "Probe", "operation": "Hit", "argument": 7},
                                                 {"target": "Probe", "operation": "Poke", "argument": null}])"));
}

}  // namespace
}  // namespace bm
