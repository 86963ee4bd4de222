/*
 * Drives the scene graph through whole frames and checks two pieces of its bookkeeping: what is
 * waiting to be destroyed, and what has moved since the list was last drained. The destroy tests
 * attach probes, throw away the setup's events with take(), request a removal, step a frame and
 * compare the exact hook order. The moved-list tests likewise drain once before the change they
 * measure, because setup marks objects too. GoogleTest builds a new fixture for each test, so
 * engine, trace and moved list start afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_fixture.h"

namespace bm {
namespace {

using test::Trace;

// Adds the late tick to the hooks of the base, so a trace shows whether a component was still
// ticking in the later part of a frame.
class Probe : public test::TraceProbe {
public:
    using TraceProbe::TraceProbe;
    void lateUpdate() override { note("late"); }
};

class SceneGraphTest : public test::TraceTest<Probe> {
protected:
    // Counts by alive() instead of taking the list's size, so an entry for an object that is
    // already gone would not be counted.
    size_t aliveObjects() {
        auto& all = f.engine().graph().objects();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](GameObject* o) { return o->alive(); }));
    }
};

// --- deferred destroy and weak references ----------------------------------------------------

TEST_F(SceneGraphTest, DestroyingAnObjectTakesItsSubtreeAtTheEndOfTheFrame) {
    GameObject& parent = f.object("parent");
    GameObject& child = f.object("child", &parent);
    Probe& pp = probe(parent, "parent");
    probe(child, "child");
    // Covers the object, its child, a component and the same component through its base type; all
    // four have to go dead together.
    Ref<GameObject> parentRef(&parent), childRef(&child);
    Ref<Probe> probeRef(&pp);
    Ref<Component> asComponent = probeRef;
    f.step();
    take();

    f.engine().destroy(parent);
    // destroy() is only a request: references hold until the frame ends, yet the child is already
    // marked although only its parent was named.
    EXPECT_TRUE(parentRef && childRef && probeRef && asComponent);
    EXPECT_TRUE(child.destroyRequested());
    // The two passes run in opposite directions: disabling goes from parent to child, destroying
    // from child to parent.
    f.step();
    // Both stop ticking at once; disable hooks run while the tree is whole, then destroy hooks.
    EXPECT_EQ(take(), (Trace{"parent:onDisable", "child:onDisable", "child:onDestroy", "parent:onDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(probeRef.get(), nullptr);
    // Following a dead reference with -> throws, whereas get() above returns null, so code that
    // wants to test first must use get() or the bool conversion.
    EXPECT_THROW((void)probeRef->label, MissingReference);
    EXPECT_EQ(aliveObjects(), 0u);
    // A reference whose target is gone compares equal to one that was never set.
    EXPECT_EQ(parentRef, Ref<GameObject>());
}

TEST_F(SceneGraphTest, ADestroyedObjectGetsNoFurtherHooksInThatFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void update() override {
            if (victim) engine().destroy(*victim);
        }
    };
    GameObject& killer = f.object("killer");
    GameObject& victim = f.object("victim");
    probe(victim, "v");
    killer.addComponent<Killer>().victim = Ref<GameObject>(&victim);
    // Nothing was taken after the setup, so the probe's awake is still in the expected trace.
    f.step();
    // The killer comes first in creation order, so the victim misses its frame and late ticks.
    EXPECT_EQ(take(), (Trace{"v:awake", "v:onDisable", "v:onDestroy"}));
}

TEST_F(SceneGraphTest, DestroyingAComponentLeavesItsObjectAndStopsItsHooksAtOnce) {
    GameObject& o = f.object("o");
    Probe& doomed = probe(o, "doomed");
    probe(o, "kept");
    Ref<Probe> doomedRef(&doomed);
    f.step();
    take();
    f.engine().destroy(doomed);
    EXPECT_TRUE(doomed.destroyRequested());
    f.step();
    // The doomed component was added first but gets no update; its two removal hooks come after
    // the ticks of the kept one, at the frame's end.
    EXPECT_EQ(take(), (Trace{"kept:update", "kept:late", "doomed:onDisable", "doomed:onDestroy"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(o.alive());
    // Asserted, not merely expected, so that a missing component ends the test before the next
    // lines follow the pointer.
    ASSERT_EQ(o.components().size(), 1u);
    EXPECT_EQ(o.getComponent<Probe>()->label, "kept");
}

TEST_F(SceneGraphTest, HooksOfDyingObjectsMayDestroyAndCreateMore) {
    // Both calls are made from inside the removal pass, so the graph has to accept new requests
    // and new objects while it is working through the old ones.
    struct Chain : Behaviour {
        Ref<GameObject> next;
        std::string spawn;
        void onDestroy() override {
            if (next) engine().destroy(*next);
            if (!spawn.empty()) engine().createObject(spawn);
        }
    };
    GameObject& a = f.object("a");
    GameObject& b = f.object("b");
    GameObject& c = f.object("c");
    // Destroying a asks for b, and destroying b asks for c and creates phoenix. Three objects go
    // and one arrives, which leaves the single live object counted at the end.
    auto& ca = a.addComponent<Chain>();
    ca.next = Ref<GameObject>(&b);
    auto& cb = b.addComponent<Chain>();
    cb.next = Ref<GameObject>(&c);
    cb.spawn = "phoenix";
    Ref<GameObject> cRef(&c);
    f.engine().destroy(a);
    f.step();
    EXPECT_FALSE(cRef);  // destroyed in the same end-of-frame pass
    ASSERT_NE(f.find("phoenix"), nullptr);
    EXPECT_EQ(aliveObjects(), 1u);
}

TEST_F(SceneGraphTest, UsingADeadReferenceInAHookEndsOnlyThatHook) {
    struct Follower : Behaviour {
        Ref<GameObject> target;
        int ticks = 0;
        void update() override {
            // Counted before the reference is used, so an update that ends in an exception still
            // counts.
            ++ticks;
            target->transform().setLocalPosition({1, 1});
        }
    };
    // The expected log line calls the type by the name registered here.
    f.engine().types().add<Follower>("Follower");
    GameObject& target = f.object("target");
    auto& follower = f.object("follower").addComponent<Follower>();
    f.engine().types().describe(follower);
    follower.target = Ref<GameObject>(&target);
    f.engine().destroy(target);
    // The target goes at the end of the first frame, so the second and third updates throw.
    // Reaching 3 ticks shows that an error neither disables the component nor stops later frames.
    f.step(3);
    EXPECT_EQ(follower.ticks, 3);
    EXPECT_TRUE(f.log().contains("error in update of Follower on 'follower': reference to a missing or destroyed object"));
}

TEST_F(SceneGraphTest, AnObjectWaitingForRemovalCannotBeSwitchedBackOn) {
    struct Clinger : Behaviour {
        void onDisable() override { gameObject().setActive(true); }
    };
    GameObject& o = f.object("o");
    o.addComponent<Clinger>();
    probe(o, "after");
    f.step();
    take();
    GameObject& off = f.object("off");
    probe(off, "off");
    // Switching off runs the disable hook now, and take() discards it; that is why only onDestroy
    // is left for this object in the final trace.
    off.setActive(false);
    take();
    f.engine().destroy(o);
    f.engine().destroy(off);
    off.setActive(true);
    EXPECT_FALSE(off.activeSelf());
    f.step();
    // The clinger's attempt during removal changes nothing: the later component is still
    // disabled before it is destroyed; the switched-off object wakes no more.
    EXPECT_EQ(take(), (Trace{"after:onDisable", "after:onDestroy", "off:onDestroy"}));
}

TEST_F(SceneGraphTest, AChildTakenOutOfADoomedParentStillGoesAtTheEndOfTheFrame) {
    GameObject& parent = f.object("parent");
    GameObject& child = f.object("child", &parent);
    probe(child, "c");
    Ref<GameObject> childRef(&child);
    f.step();
    take();
    f.engine().destroy(parent);
    // The request marked the child along with its parent, so leaving the subtree before the frame
    // ends does not save it.
    child.setParent(nullptr);
    f.step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(take(), (Trace{"c:onDisable", "c:onDestroy"}));
}

TEST_F(SceneGraphTest, ANeverActivatedObjectGoesWithoutHooks) {
    // Created directly on the graph and never activated, so awake has not run; the removal then
    // runs no disable or destroy hook either.
    GameObject& o = f.engine().graph().create("unborn");
    probe(o, "u");
    f.engine().destroy(o);
    f.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(aliveObjects(), 0u);
}

// --- the moved-objects list ------------------------------------------------------------------

class MovedListTest : public SceneGraphTest {
protected:
    // Sorts the names so that tests need not depend on hand-over order, but keeps duplicates, so
    // an object handed over twice would fail the comparison.
    std::vector<std::string> drain() {
        std::vector<std::string> names;
        f.engine().graph().drainMoved([&](GameObject& o) { names.push_back(o.name); });
        std::sort(names.begin(), names.end());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(MovedListTest, AMoveMarksTheObjectAndItsSubtreeOnceUntilDrained) {
    GameObject& root = f.object("root");
    GameObject& child = f.object("child", &root);
    f.object("grandchild", &child);
    // Never moved, so its absence from the lists below shows that marking stays inside the
    // subtree.
    f.object("other");
    drain();

    // The root changes twice, and the child changes both through its parent and by itself, yet
    // each name may appear only once.
    root.transform().setLocalPosition({1, 0});
    root.transform().setLocalRotation(0, 45);
    child.transform().setLocalScale({2, 2});
    EXPECT_EQ(drain(), (Names{"child", "grandchild", "root"}));
    EXPECT_TRUE(drain().empty());

    // Marks go downwards only: the root stays out. The child was drained before and can be marked
    // again.
    child.transform().setLocalPosition({0, 1});
    EXPECT_EQ(drain(), (Names{"child", "grandchild"}));
}

TEST_F(MovedListTest, SettingTheSameValuesMarksNothing) {
    GameObject& o = f.object("o");
    o.transform().setLocalPosition({1, 2});
    o.transform().setLocalRotation(180, 30);
    o.transform().setLocalScale({2, 1});
    drain();
    o.transform().setLocalPosition({1, 2});
    o.transform().setLocalRotation(180, 30);
    o.transform().setLocalScale({2, 1});
    // Writing back the world position just read must also count as no change.
    o.transform().setPosition(o.transform().position());
    EXPECT_TRUE(drain().empty());
}

TEST_F(MovedListTest, ReparentingMarksEvenWhereTheWorldPositionStays) {
    GameObject& mirror = f.object("mirror");
    mirror.transform().setLocalRotation(180, 0);
    GameObject& o = f.object("o");
    f.object("inner", &o);
    drain();
    // setParent keeps the world position by default, so comparing positions would miss this
    // change. The inner object inherits the mirror and must be listed as well.
    o.setParent(&mirror);  // same world position, but now mirrored
    EXPECT_EQ(drain(), (Names{"inner", "o"}));
}

TEST_F(MovedListTest, ObjectsMovedByTheCallbackAreHandedOverInTheSameDrain) {
    GameObject& a = f.object("a");
    GameObject& b = f.object("b");
    drain();
    a.transform().setLocalPosition({1, 0});
    Names seen;
    // Uses the raw call because order matters here. The first visit to a queues b and then a
    // again; the second visit sets the same values, which marks nothing, so the drain ends after
    // three calls.
    f.engine().graph().drainMoved([&](GameObject& o) {
        seen.push_back(o.name);
        if (&o == &a) {
            b.transform().setLocalPosition({2, 0});
            a.transform().setLocalPosition({3, 0});  // moved again: handed over again
        }
    });
    EXPECT_EQ(seen, (Names{"a", "b", "a"}));
    EXPECT_TRUE(drain().empty());
}

TEST_F(MovedListTest, ACallbackThatAlwaysMovesSomethingCannotHangTheDrain) {
    GameObject& restless = f.object("restless");
    drain();
    restless.transform().setLocalPosition({1, 0});
    int calls = 0;
    f.engine().graph().drainMoved([&](GameObject& o) {
        ++calls;
        // Each call changes the position, so the object is marked again every time and only a
        // limit inside the drain can end it.
        o.transform().translate({1, 0});
    });
    // The bounds are loose on purpose of range: more than one call proves that repeats are served,
    // fewer than 100 that they are cut off, without fixing the exact limit.
    EXPECT_GT(calls, 1);
    EXPECT_LT(calls, 100);
    EXPECT_EQ(drain(), (Names{"restless"}));  // the last move waits for the next drain
}

TEST_F(MovedListTest, RemovedObjectsAreNeverHandedOver) {
    GameObject& doomed = f.object("doomed");
    GameObject& child = f.object("child", &doomed);
    GameObject& stays = f.object("stays");
    drain();
    // Moving the parent lists its child too, and both entries exist before the destroy request, so
    // the removal has to take them out again.
    doomed.transform().setLocalPosition({5, 5});
    stays.transform().setLocalPosition({1, 1});
    Ref<GameObject> childRef(&child);
    f.engine().destroy(doomed);
    // Straight to the end-of-frame removal: a frame would let the physics drain the list.
    f.engine().graph().flushDestroyed();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(drain(), (Names{"stays"}));
}

}  // namespace
}  // namespace bm
