/*
 * Builds small object trees and checks how they are searched and how their components wake, start
 * and switch off. Probes write each hook they receive to a shared trace; take() hands over the
 * lines gathered since the last call, so each expectation covers just the actions before it.
 * Objects from f.object() are live at once, while those from graph().create() stay asleep until
 * graph().activate() is called. Tests that must set something up before the first hook therefore
 * use create(). Waking happens inside the call that causes it, but start and update wait for
 * f.step().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace_fixture.h"

namespace bm {
namespace {

using test::Trace;

// Adds two hooks to those the base class notes; the awake, update and onDisable lines in the
// traces come from the base.
class Probe : public test::TraceProbe {
public:
    using TraceProbe::TraceProbe;
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
};

class Marker : public Behaviour {};
// Derived from Marker so that the tests can show a lookup by base type finding it, and a lookup by
// this type passing over plain markers.
class SpecialMarker : public Marker {};

class GameObjectTest : public test::TraceTest<Probe> {};

// --- lookups -------------------------------------------------------------------------------

TEST_F(GameObjectTest, FindByNameAndTagSkipInactiveAndDoomedObjectsInCreationOrder) {
    // Made first on purpose: a search that ignored activity would return this one, not the object
    // called first.
    GameObject& hidden = f.object("Coin");
    hidden.tag = "Coins";
    hidden.setActive(false);
    GameObject& first = f.object("Coin");
    first.tag = "Coins";
    GameObject& second = f.object("Coin");
    second.tag = "Coins";
    GameObject& parent = f.object("Box");
    GameObject& nested = f.object("Coin", &parent);
    nested.tag = "Coins";

    EXPECT_EQ(f.engine().graph().findByName("Coin"), &first);
    EXPECT_EQ(f.engine().graph().findWithTag("Coins"), &first);
    // Creation order, not depth in the tree, decides: the nested coin comes last because it was
    // made last.
    EXPECT_EQ(f.engine().graph().findAllWithTag("Coins"), (std::vector<GameObject*>{&first, &second, &nested}));

    parent.setActive(false);  // hides the nested coin too
    f.engine().destroy(first);  // gone from lookups at once, though removed only at the frame's end
    EXPECT_EQ(f.engine().graph().findByName("Coin"), &second);
    EXPECT_EQ(f.engine().graph().findAllWithTag("Coins"), (std::vector<GameObject*>{&second}));
    EXPECT_EQ(f.engine().graph().findByName("Nobody"), nullptr);
    EXPECT_EQ(f.engine().graph().findWithTag("Nothing"), nullptr);
}

TEST_F(GameObjectTest, FindObjectsOfTypeSeeOnlyEnabledComponentsOnActiveObjects) {
    auto& plain = f.object("a").addComponent<Marker>();
    auto& special = f.object("b").addComponent<SpecialMarker>();
    auto& disabled = f.object("c").addComponent<Marker>();
    // Its object stays active, so this tests the component's own switch; the object "d" below
    // tests the other case.
    disabled.setEnabled(false);
    GameObject& off = f.object("d");
    off.addComponent<Marker>();
    off.setActive(false);

    auto& graph = f.engine().graph();
    EXPECT_EQ(graph.findObjectOfType<Marker>(), &plain);
    EXPECT_EQ(graph.findObjectOfType<SpecialMarker>(), &special);
    EXPECT_EQ(graph.findObjectsOfType<Marker>(), (std::vector<Marker*>{&plain, &special}));
    plain.gameObject().setActive(false);
    // With the first marker's object off, the search falls through to the next match, which is of
    // the derived type.
    EXPECT_EQ(graph.findObjectOfType<Marker>(), &special);
    EXPECT_EQ(graph.findObjectOfType<Probe>(), nullptr);
}

TEST_F(GameObjectTest, ComponentLookupsOnSelfParentAndChildren) {
    GameObject& root = f.object("root");
    GameObject& mid = f.object("mid", &root);
    GameObject& leafA = f.object("leafA", &mid);
    GameObject& leafB = f.object("leafB", &mid);
    auto& rootMarker = root.addComponent<Marker>();
    auto& midSpecial = mid.addComponent<SpecialMarker>();
    auto& leafAMarker = leafA.addComponent<Marker>();
    auto& leafBMarker = leafB.addComponent<Marker>();
    auto& leafBSecond = leafB.addComponent<Marker>();

    // On self.
    EXPECT_EQ(leafB.getComponent<Marker>(), &leafBMarker);
    EXPECT_EQ(leafB.getComponents<Marker>(), (std::vector<Marker*>{&leafBMarker, &leafBSecond}));
    EXPECT_EQ(leafB.getComponent<SpecialMarker>(), nullptr);
    // Parent: self first, then upwards.
    EXPECT_EQ(leafA.getComponentInParent<Marker>(), &leafAMarker);
    // The plain marker on leafA does not match the derived type, so the search climbs to mid.
    EXPECT_EQ(leafA.getComponentInParent<SpecialMarker>(), &midSpecial);
    EXPECT_EQ(mid.getComponentInParent<Probe>(), nullptr);
    // Children: self first, then depth-first in child order.
    EXPECT_EQ(root.getComponentInChildren<Marker>(), &rootMarker);
    EXPECT_EQ(root.getComponentInChildren<SpecialMarker>(), &midSpecial);
    // The marker on root is absent because the search goes down from mid and not up.
    EXPECT_EQ(mid.getComponentsInChildren<Marker>(),
              (std::vector<Marker*>{&midSpecial, &leafAMarker, &leafBMarker, &leafBSecond}));
    // Inactive children are skipped unless asked for.
    leafA.setActive(false);
    EXPECT_EQ(mid.getComponentsInChildren<Marker>(),
              (std::vector<Marker*>{&midSpecial, &leafBMarker, &leafBSecond}));
    // Passing true counts the marker on the inactive leafA again: one on mid, one on leafA and two
    // on leafB.
    EXPECT_EQ(mid.getComponentsInChildren<Marker>(true).size(), 4u);
    mid.setActive(false);
    // The rule about inactive objects applies to the starting object too, so the marker on mid
    // itself is not found.
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(true), &midSpecial);

    // mid is still switched off here, yet a child is found by name regardless.
    EXPECT_EQ(mid.findChild("leafB"), &leafB);
    EXPECT_EQ(mid.findChild("leafC"), nullptr);
    EXPECT_EQ(leafB.path(), "root/mid/leafB");
}

TEST_F(GameObjectTest, SetParentRefusesToMakeALoop) {
    GameObject& a = f.object("a");
    GameObject& b = f.object("b", &a);
    GameObject& c = f.object("c", &b);
    // c sits below b, which sits below a, so this would close the ring a, c, b. The call is
    // refused and leaves the tree as it was; the next line tries the shortest loop, an object
    // under itself.
    a.setParent(&c);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.path(), "a/b/c");
}

// --- activation ---------------------------------------------------------------------------

TEST_F(GameObjectTest, AnObjectBuiltInactiveWakesOnlyWhenSwitchedOn) {
    GameObject& o = f.engine().graph().create("late");
    o.setActive(false);
    probe(o, "l");
    // Wakes nothing while the object is off, but it counts as handed over, so the later
    // setActive(true) is enough to wake it.
    f.engine().graph().activate(o);
    f.step();
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    EXPECT_EQ(take(), (Trace{"l:awake", "l:onEnable"}));
    f.step();
    EXPECT_EQ(take(), (Trace{"l:start", "l:update"}));
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(take(), (Trace{"l:onDisable", "l:onEnable"}));  // awake and start only once
}

TEST_F(GameObjectTest, AnObjectNeverHandedToActivateDoesNotWakeWhenSwitchedOn) {
    // The loader builds like this: nothing may run before every field is set.
    GameObject& o = f.engine().graph().create("building");
    probe(o, "b");
    // Toggling has no effect on the trace before activate(), in contrast to the test above, where
    // activate() came first.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(take().empty());
    f.engine().graph().activate(o);
    EXPECT_EQ(take(), (Trace{"b:awake", "b:onEnable"}));
}

TEST_F(GameObjectTest, AChildOfAnInactiveParentWakesWithTheParent) {
    GameObject& parent = f.object("parent");
    parent.setActive(false);
    GameObject& child = f.object("child", &parent);
    probe(child, "c");
    f.step();
    EXPECT_TRUE(take().empty());
    // The child's own switch is on, but a parent that is off keeps it inactive in the hierarchy.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(take(), (Trace{"c:awake", "c:onEnable"}));
}

TEST_F(GameObjectTest, AChildSwitchedOffStaysAsleepWhenItsParentWakes) {
    GameObject& parent = f.engine().graph().create("parent");
    GameObject& child = f.engine().graph().create("child", &parent);
    probe(parent, "p");
    probe(child, "c");
    child.setActive(false);
    // Activating the parent covers the child as well, though it is skipped for now. That is why
    // switching the child on later wakes it without an activate() of its own.
    f.engine().graph().activate(parent);
    EXPECT_EQ(take(), (Trace{"p:awake", "p:onEnable"}));
    child.setActive(true);
    EXPECT_EQ(take(), (Trace{"c:awake", "c:onEnable"}));
}

TEST_F(GameObjectTest, AnObjectMadeUnderALiveParentIsLiveAtOnce) {
    GameObject& parent = f.object("parent");
    // Lets the parent go through a whole frame first, so the child joins an object that is already
    // running.
    f.step();
    GameObject& child = f.object("child", &parent);
    probe(child, "c");
    EXPECT_EQ(take(), (Trace{"c:awake", "c:onEnable"}));
    f.step();
    EXPECT_EQ(take(), (Trace{"c:start", "c:update"}));
}

TEST_F(GameObjectTest, AComponentAddedToALiveObjectWakesAtOnceAndStartsBeforeItsFirstTick) {
    struct Adder : Behaviour {
        Trace* trace = nullptr;
        bool added = false;
        void update() override {
            // Adds the probe once; without this check, another would be added in each frame.
            if (added) return;
            added = true;
            gameObject().addComponent<Probe>(trace, "added");
        }
    };
    GameObject& o = f.object("o");
    o.addComponent<Adder>().trace = &trace;
    f.step();
    // Added during the frame tick: it wakes at once but waits for the next start stage.
    EXPECT_EQ(take(), (Trace{"added:awake", "added:onEnable"}));
    f.step();
    EXPECT_EQ(take(), (Trace{"added:start", "added:update"}));
}

TEST_F(GameObjectTest, AComponentAddedToASwitchedOffObjectWaitsForIt) {
    GameObject& o = f.object("o");
    o.setActive(false);
    probe(o, "p");
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    EXPECT_EQ(take(), (Trace{"p:awake", "p:onEnable"}));
}

TEST_F(GameObjectTest, ADisabledComponentAwakesButOnlyEnablesWhenSwitchedOn) {
    GameObject& o = f.engine().graph().create("o");
    Probe& p = probe(o, "p");
    // Switched off before activation: awake still runs, but onEnable, start and update are held
    // back until the component is enabled.
    p.setEnabled(false);
    f.engine().graph().activate(o);
    f.step();
    EXPECT_EQ(take(), (Trace{"p:awake"}));
    p.setEnabled(true);
    // The repeated call changes nothing, so the trace holds a single onEnable.
    p.setEnabled(true);
    EXPECT_EQ(take(), (Trace{"p:onEnable"}));
    f.step();
    EXPECT_EQ(take(), (Trace{"p:start", "p:update"}));
    p.setEnabled(false);
    // The frame adds no update line, because the component is already disabled when it runs.
    f.step();
    EXPECT_EQ(take(), (Trace{"p:onDisable"}));
    EXPECT_FALSE(p.isActiveAndEnabled());
}

TEST_F(GameObjectTest, MovingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    GameObject& off = f.object("off");
    off.setActive(false);
    GameObject& o = f.object("o");
    probe(o, "o");
    // Drops the lines of the wake-up, so that the next check sees just the effect of the move.
    take();
    o.setParent(&off);
    EXPECT_EQ(take(), (Trace{"o:onDisable"}));
    EXPECT_FALSE(o.activeInHierarchy());
    // Back at the top level the object is enabled again, but awake is not repeated.
    o.setParent(nullptr);
    EXPECT_EQ(take(), (Trace{"o:onEnable"}));
}

TEST_F(GameObjectTest, AHookThatSwitchesItsObjectOffStopsTheRestOfTheWakeUp) {
    struct Sleeper : Behaviour {
        void awake() override { gameObject().setActive(false); }
    };
    GameObject& o = f.engine().graph().create("o");
    // Has to be added before the probe, so that its awake runs first and can cut off the probe and
    // the child.
    o.addComponent<Sleeper>();
    probe(o, "second");
    GameObject& child = f.engine().graph().create("child", &o);
    probe(child, "child");
    f.engine().graph().activate(o);
    EXPECT_TRUE(take().empty());
    // The sleeper's awake has already run and does not run again, or it would switch the object
    // off once more. The wake-up now reaches the probe and then the child, which were left out the
    // first time.
    o.setActive(true);
    EXPECT_EQ(take(), (Trace{"second:awake", "second:onEnable", "child:awake", "child:onEnable"}));
}

}  // namespace
}  // namespace bm
