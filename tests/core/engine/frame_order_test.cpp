#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using Trace = std::vector<std::string>;

class Probe : public Behaviour {
public:
    Trace* trace = nullptr;
    std::string label = "p";
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    // addProbe hands over the trace after the component has been added, so a hook that runs
    // earlier finds it null and records nothing.
    void note(const std::string& what) {
        if (trace) trace->push_back(label + ":" + what);
    }
};

// Stands in for the physics world: records each step and the reports after it.
class StubWorld : public EngineSystem {
public:
    explicit StubWorld(Trace& trace) : trace_(trace) {}
    void fixedStep(float seconds) override {
        // to_string gives six decimals, so 0.02 becomes "0.020000" and the first four characters
        // are "0.02".
        trace_.push_back("world.step " + std::to_string(seconds).substr(0, 4));
        trace_.push_back("world.reports");
    }
    void animate(float) override { trace_.push_back("animate"); }

private:
    // Held by reference, so the trace has to exist before the system is added.
    Trace& trace_;
};

class FrameOrderTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    Trace trace;
    Probe& addProbe(GameObject& o, const std::string& label) {
        auto& p = o.addComponent<Probe>();
        p.trace = &trace;
        p.label = label;
        return p;
    }
};

TEST_F(FrameOrderTest, StagesRunInFrameOrderAndStartComesBeforeAnyTick) {
    f.engine().addSystem(std::make_unique<StubWorld>(trace));
    // Created through the graph and activated by hand, so the probe already has its trace when
    // awake and onEnable run.
    GameObject& a = f.engine().graph().create("a");
    addProbe(a, "a");
    f.engine().graph().activate(a);
    EXPECT_EQ(trace, (Trace{"a:awake", "a:onEnable"}));
    trace.clear();
    // 0.05 s of real time at scale 1: two steps of 0.02 are due.
    f.setFrameTime(0.05f);
    f.step();
    // The probe had not started when the steps ran, so it misses their physics ticks.
    EXPECT_EQ(trace, (Trace{"world.step 0.02", "world.reports", "world.step 0.02", "world.reports", "a:start",
                            "a:update", "animate", "a:late"}));
    trace.clear();
    // The first frame used 0.04 of its 0.05 s and left 0.01 s over. With the next 0.05 s that
    // makes 0.06 s, so three steps are due this time. Each one runs the fixed ticks before the
    // world step.
    f.step();
    EXPECT_EQ(trace, (Trace{"a:fixed", "world.step 0.02", "world.reports", "a:fixed", "world.step 0.02",
                            "world.reports", "a:fixed", "world.step 0.02", "world.reports", "a:update", "animate",
                            "a:late"}));
}

TEST_F(FrameOrderTest, PhysicsStepsDuePerFrameFollowTheTimeScale) {
    struct Case {
        float scale;
        int frames;
        int expectedSteps;
    };
    // Steps are frames / 60 * scale / 0.02. At scale 0.1, 60 frames give 0.1 s and 5 steps; at
    // scale 2, 30 frames give 1 s and 50.
    for (Case c : {Case{1.0f, 60, 50}, Case{0.1f, 60, 5}, Case{0.0f, 60, 0}, Case{2.0f, 30, 50}}) {
        test::SceneFixture fx;
        Trace t;
        fx.engine().addSystem(std::make_unique<StubWorld>(t));
        fx.engine().clock().setTimeScale(c.scale);
        fx.step(c.frames);
        int steps = 0;
        // rfind with position 0 matches only at the start of the string, and the comparison adds 0
        // or 1.
        for (auto& s : t) steps += s.rfind("world.step", 0) == 0;
        EXPECT_EQ(steps, c.expectedSteps) << "time scale " << c.scale;
        EXPECT_NEAR(fx.engine().clock().time(), c.frames / 60.0f * c.scale, 1e-4);
        EXPECT_NEAR(fx.engine().clock().unscaledTime(), c.frames / 60.0, 1e-6);
    }
}

TEST_F(FrameOrderTest, DeltaTimeIsCappedAndScaledAndFixedInsidePhysicsTicks) {
    struct DtProbe : Behaviour {
        float seenInUpdate = -1, seenInFixed = -1;
        void update() override { seenInUpdate = engine().clock().deltaTime(); }
        void fixedUpdate() override { seenInFixed = engine().clock().deltaTime(); }
    };
    auto& p = f.object("o").addComponent<DtProbe>();
    f.engine().clock().setTimeScale(0.5f);
    f.setFrameTime(2.0f);  // a stall of two seconds counts as a third of a second
    // Two frames are needed: physics steps run before start() in the first one, so fixedUpdate is
    // first called in the second.
    f.step(2);
    // The capped third of a second times scale 0.5 is about 0.167 s. The fixed tick below stays at
    // 0.02 whatever the scale.
    EXPECT_NEAR(p.seenInUpdate, 0.5f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(p.seenInFixed, 0.02f);
}

TEST_F(FrameOrderTest, HooksRunInCreationOrderThenComponentOrder) {
    GameObject& first = f.object("first");
    GameObject& second = f.object("second");
    // Probes are added to the second object first, so creation order and order of adding give
    // different results.
    addProbe(second, "s1");
    addProbe(first, "f1");
    addProbe(first, "f2");
    f.step();
    trace.clear();
    f.step();
    Trace updates;
    for (auto& t : trace)
        if (t.find(":update") != std::string::npos) updates.push_back(t);
    EXPECT_EQ(updates, (Trace{"f1:update", "f2:update", "s1:update"}));
}

TEST_F(FrameOrderTest, AThrowingHookEndsOnlyThatHookAndIsLogged) {
    struct Thrower : Behaviour {
        int after = 0;
        void update() override {
            throw std::runtime_error("boom");
            ++after;
        }
    };
    GameObject& o = f.object("Bad");
    // The log message checked below names the component by this registered name.
    f.engine().types().add<Thrower>("Thrower");
    auto& t = o.addComponent<Thrower>();
    f.engine().types().describe(t);
    auto& p = addProbe(f.object("Good"), "good");
    (void)p;
    // Good was created after Bad, so its update comes after the throw in both frames.
    f.step(2);
    EXPECT_EQ(t.after, 0);
    EXPECT_TRUE(f.log().contains("error in update of Thrower on 'Bad': boom"));
    int goodUpdates = 0;
    for (auto& s : trace) goodUpdates += s == "good:update";
    EXPECT_EQ(goodUpdates, 2);
}

TEST_F(FrameOrderTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenTestFalse) {
    GameObject& o = f.object("victim");
    auto& p = addProbe(o, "v");
    Ref<GameObject> ref(&o);
    Ref<Probe> pref(&p);
    f.step();
    trace.clear();
    f.engine().destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    f.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // There is no update entry: an object marked for destruction before the step is not ticked in
    // that frame.
    EXPECT_EQ(trace, (Trace{"v:onDisable", "v:onDestroy"}));
    // Reading through a dead reference throws instead of touching the removed object.
    EXPECT_THROW((void)ref->name, MissingReference);
    EXPECT_EQ(f.find("victim"), nullptr);
}

TEST_F(FrameOrderTest, DeactivationIsImmediateAndReachesChildren) {
    GameObject& parent = f.object("parent");
    GameObject& child = f.object("child", &parent);
    addProbe(child, "c");
    f.engine().graph().activate(child);
    f.step();
    trace.clear();
    parent.setActive(false);
    // Checked before any step, so the hook must have run inside setActive itself.
    EXPECT_EQ(trace, (Trace{"c:onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    f.step();
    EXPECT_EQ(trace.size(), 1u);  // no ticks while inactive
    parent.setActive(true);
    EXPECT_EQ(trace.back(), "c:onEnable");
}

TEST_F(FrameOrderTest, AnObjectCreatedInactiveAwakesWhenFirstActivated) {
    GameObject& o = f.engine().graph().create("late");
    o.setActive(false);
    addProbe(o, "l");
    f.engine().graph().activate(o);
    // Activating an object that is switched off wakes nothing; awake waits for setActive(true).
    EXPECT_TRUE(trace.empty());
    o.setActive(true);
    EXPECT_EQ(trace, (Trace{"l:awake", "l:onEnable"}));
}

}  // namespace
}  // namespace bm
