#pragma once
// Shared pieces of the animation tests: a behaviour that records the operations
// animation events call on it, a component with a colour and a float field for
// property tracks, a state hook that records its calls on the animated object,
// and a fixture that builds controllers from JSON snippets and checks content errors.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/animation/animation_types.h"
#include "core/animation/animator.h"
#include "core/animation/animator_controller.h"
#include "core/animation/state_hook_registry.h"
#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm::test {

// Records "<frame> <operation> <argument>" for every call.
class Recorder : public Behaviour {
public:
    std::vector<std::string> calls;

    static void reflect(ClassBuilder<Recorder>& c) {
        c.operation("Hit", &Recorder::Hit);
        c.operation("Say", &Recorder::Say);
        c.operation("Ping", &Recorder::Ping);
        c.operation("Explode", &Recorder::Explode);
    }
    void Hit(int amount) { note("Hit " + std::to_string(amount)); }
    void Say(const std::string& text) { note("Say " + text); }
    void Ping() { note("Ping"); }
    void Explode() { throw std::runtime_error("boom"); }
    void note(const std::string& what) { calls.push_back(std::to_string(engine().clock().frameCount()) + " " + what); }
};

class TintProbe : public Component {
public:
    Color color{1, 1, 1, 1};
    float amount = 0.0f;
    int count = 0;
    static void reflect(ClassBuilder<TintProbe>& c) {
        c.field("color", &TintProbe::color);
        c.field("amount", &TintProbe::amount);
        c.field("count", &TintProbe::count);
    }
};

// Writes "<label>.enter|update|exit" to the Recorder on the animated object;
// `calls` counts this copy's calls, so tests can tell copies apart.
class TraceHook : public StateHook {
public:
    std::string label = "hook";
    std::string triggerOnEnter;  // set on the animator when the state is entered
    int calls = 0;

    static void reflect(StateHookBuilder<TraceHook>& c) {
        c.field("label", &TraceHook::label);
        c.field("triggerOnEnter", &TraceHook::triggerOnEnter);
    }
    void onStateEnter(Animator& a, const StateInfo& s) override {
        note(a, s, "enter");
        if (!triggerOnEnter.empty()) a.SetTrigger(triggerOnEnter);
    }
    void onStateUpdate(Animator& a, const StateInfo& s) override { note(a, s, "update"); }
    void onStateExit(Animator& a, const StateInfo& s) override { note(a, s, "exit"); }

private:
    void note(Animator& a, const StateInfo& s, const char* what) {
        ++calls;
        if (auto* r = a.gameObject().getComponent<Recorder>())
            r->note(label + "." + what + " " + std::string(s.name) + " #" + std::to_string(calls));
    }
};

class ThrowingHook : public StateHook {
public:
    void onStateEnter(Animator&, const StateInfo&) override { throw std::runtime_error("hook failed"); }
};

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        f.engine().types().add<Recorder>("Recorder");
        f.engine().types().add<TintProbe>("TintProbe");
        stateHooks(f.engine()).add<TraceHook>("TraceHook");
        stateHooks(f.engine()).add<ThrowingHook>("ThrowingHook");
    }

    // Parses a controller snippet and adds it to the assets under `name`.
    std::shared_ptr<const AnimatorController> controller(const std::string& json, const std::string& name = "c") {
        LoadContext ctx{f.engine().assets(), name + ".json", "", "", {}};
        auto c = AnimatorController::parse(nlohmann::json::parse(json), ctx, name, stateHooks(f.engine()),
                                           f.engine().types());
        f.engine().assets().add<AnimatorController>(name, c);
        return c;
    }
    // An active object with a Recorder and an Animator playing `controllerJson`.
    Animator& animated(const std::string& controllerJson, const std::string& objectName = "Hero") {
        auto c = controller(controllerJson, objectName + "Controller");
        GameObject& o = f.object(objectName);
        o.addComponent<Recorder>();
        auto& a = o.addComponent<Animator>();
        a.setController(c);
        return a;
    }
    std::vector<std::string>& calls(Animator& a) { return a.gameObject().getComponent<Recorder>()->calls; }
    int warnings(const std::string& fragment) {
        int n = 0;
        for (auto& e : f.log().entries())
            if (e.level == LogLevel::Warning && e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Expects `parse(json)` to fail with a content error that starts with `file` and contains `expected`.
    template <class Parse>
    static void expectLoadError(Parse&& parse, const std::string& json, const std::string& file,
                                const std::string& expected) {
        SCOPED_TRACE(json);
        try {
            parse(json);
            ADD_FAILURE() << "parsed";
        } catch (const LoadError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(file, 0), 0u) << what;
            EXPECT_NE(what.find(expected), std::string::npos) << what;
        }
    }

    SceneFixture f;
};

}  // namespace bm::test
