/*
 * Checks that instantiate() builds a working copy of an object tree from a template held in
 * memory. A copy gets its fields and references first, then the optional configure callback, and
 * then awake runs before the call returns, while start waits for the next frame. Further tests
 * cover placement in world space with and without a parent, and failures. A faulty template is
 * logged and gives null, whereas an exception from the callback reaches the caller; both must
 * remove the partly built copy. The Ledger system records the hooks that ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "../scene/tracker.h"
#include "core/data/object_template.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using test::Tracker;

std::shared_ptr<const ObjectTemplate> makeTemplate(const std::string& name, const std::string& json) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = name;
    // Nothing is read from this path in the test; it is the prefix that error messages in the log
    // are expected to carry.
    t->file = "templates/" + name + ".json";
    t->root = nlohmann::json::parse(json);
    return t;
}

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() { Tracker::install(f.engine()); }
    // Counts by alive() and not by list size, so an object that is already destroyed but still
    // listed does not count.
    size_t aliveObjects() {
        auto& all = f.engine().graph().objects();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](GameObject* o) { return o->alive(); }));
    }
    test::SceneFixture f;
    // The target refers to a child by its template id, so building a copy has to turn "spark" into
    // that copy's own child.
    std::shared_ptr<const ObjectTemplate> spell = makeTemplate("Spell", R"({
        "id": "spell", "name": "Spell", "tag": "Arrows",
        "components": [{"type": "Tracker", "fields": {"label": "spell", "count": 1, "target": {"ref": "spark"}}}],
        "children": [{"id": "spark", "name": "Spark", "position": [1, 0]}]})");
};

TEST_F(InstantiateTest, ACopyIsPlacedWakesBeforeReturningAndSeesTheConfiguredFields) {
    // The callback runs after the template's fields are set and before awake, so awake sees
    // "configured" and 42 instead of "spell" and 1.
    GameObject* made = f.engine().instantiate(*spell, {3, 4}, 90.0f, [](GameObject& o) {
        auto* t = o.getComponent<Tracker>();
        t->label = "configured";
        t->count = 42;
    });
    ASSERT_NE(made, nullptr);
    auto* tracker = made->getComponent<Tracker>();
    EXPECT_EQ(tracker->awakeLabel, "configured");
    EXPECT_EQ(tracker->awakeCount, 42);
    EXPECT_TRUE(tracker->awakeTargetSet);
    EXPECT_EQ(tracker->target.get(), made->findChild("Spark"));
    EXPECT_EQ(made->tag, "Arrows");
    EXPECT_FLOAT_EQ(made->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(made->transform().position().y, 4.0f);
    EXPECT_FLOAT_EQ(made->transform().rotationZ(), 90.0f);
    // The child's offset turns with the copy.
    Vec2 spark = made->findChild("Spark")->transform().position();
    // The child's offset (1, 0) turned by 90 degrees is (0, 1), which added to (3, 4) gives (3,
    // 5).
    EXPECT_NEAR(spark.x, 3.0f, 1e-5f);
    EXPECT_NEAR(spark.y, 5.0f, 1e-5f);
    f.step();
    // awake was recorded inside instantiate() and start by the step.
    EXPECT_EQ(f.engine().system<test::Ledger>()->events,
              (std::vector<std::string>{"configured:awake", "configured:start"}));
}

TEST_F(InstantiateTest, EveryCopyIsItsOwnAndTemplateIdsStayInside) {
    GameObject* a = f.engine().instantiate(*spell, {0, 0});
    GameObject* b = f.engine().instantiate(*spell, {5, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Both copies come from the same ids, yet each target has to be the Spark under its own root.
    EXPECT_EQ(a->getComponent<Tracker>()->target.get(), a->findChild("Spark"));
    EXPECT_EQ(b->getComponent<Tracker>()->target.get(), b->findChild("Spark"));
}

TEST_F(InstantiateTest, PositionAndRotationAreWorldValuesUnderAParent) {
    struct Case {
        float parentRotationY, parentRotationZ;
        float rotationZ;
    };
    for (Case c : {Case{0, 0, 30}, Case{0, 45, 30}, Case{180, 0, 30}, Case{180, 60, -20}}) {
        GameObject& parent = f.object("parent");
        parent.transform().setLocalPosition({10, 0});
        parent.transform().setLocalRotation(c.parentRotationY, c.parentRotationZ);
        // The empty braces pass no callback, just to reach the parent argument. Under the unturned
        // parent at (10, 0), world (2, 3) means a local position of (-8, 3), so values stored as
        // local ones would fail here.
        GameObject* made = f.engine().instantiate(*spell, {2, 3}, c.rotationZ, {}, &parent);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->parent(), &parent);
        EXPECT_NEAR(made->transform().position().x, 2.0f, 1e-4f);
        EXPECT_NEAR(made->transform().position().y, 3.0f, 1e-4f);
        EXPECT_NEAR(made->transform().rotationZ(), c.rotationZ, 1e-3f)
            << "parent y " << c.parentRotationY << " z " << c.parentRotationZ;
        EXPECT_EQ(made->getComponent<Tracker>()->awakeCount, 1);  // woke under a live parent
    }
}

TEST_F(InstantiateTest, ACopyAtAPoseTakesItsWorldPositionTurnAndMirror) {
    GameObject& holder = f.object("holder");
    holder.transform().setLocalPosition({4, 1});
    holder.transform().setLocalRotation(180, 0);
    GameObject& point = f.object("point", &holder);
    point.transform().setLocalPosition({1, 0.5f});
    point.transform().setLocalRotation(0, 30);
    GameObject* made = f.engine().instantiate(*spell, point.transform());
    ASSERT_NE(made, nullptr);
    // The copy takes the point's pose but is not attached to the point or its holder.
    EXPECT_EQ(made->parent(), nullptr);
    // The holder's half turn about y makes the local (1, 0.5) into (-1, 0.5), and adding (4, 1)
    // gives (3, 1.5).
    EXPECT_NEAR(made->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(made->transform().position().y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(made->transform().rotationY(), 180.0f);
    // Mirrored: the copy's right axis points up-left, like the point's.
    EXPECT_NEAR(made->transform().right().x, point.transform().right().x, 1e-4f);
    EXPECT_NEAR(made->transform().right().y, point.transform().right().y, 1e-4f);
    // Turned by 30 degrees the right axis is about (0.87, 0.5); the mirror flips x to -0.87. A
    // copy that lost the mirror would point right.
    EXPECT_LT(made->transform().right().x, 0.0f);
}

TEST_F(InstantiateTest, AStoredInactiveTemplateWakesWhenSwitchedOn) {
    auto dormant = makeTemplate("Dormant", R"({"name": "Dormant", "active": false,
        "components": [{"type": "Tracker", "fields": {"count": 5}}]})");
    GameObject* made = f.engine().instantiate(*dormant, {0, 0});
    ASSERT_NE(made, nullptr);
    auto* tracker = made->getComponent<Tracker>();
    // The count of -1 shows that awake has not run, although the object exists and its fields are
    // filled in.
    EXPECT_EQ(tracker->awakeCount, -1);
    made->setActive(true);
    EXPECT_EQ(tracker->awakeCount, 5);
}

TEST_F(InstantiateTest, AFaultyTemplateIsLoggedAndLeavesNothingBehind) {
    GameObject& parent = f.object("parent");
    size_t before = aliveObjects();
    // The fault is in the second child, so the root and "Fine" come before it in the template and
    // nothing of them may remain, neither alive nor in the parent's child list.
    auto faulty = makeTemplate("Faulty", R"({"name": "Faulty", "children": [
        {"name": "Fine"}, {"name": "Broken", "components": [{"type": "Tracker", "fields": {"count": "x"}}]}]})");
    EXPECT_EQ(f.engine().instantiate(*faulty, {0, 0}, 0.0f, {}, &parent), nullptr);
    EXPECT_TRUE(f.log().contains("templates/Faulty.json: object 'Broken': field 'count': expected an int"));
    EXPECT_EQ(aliveObjects(), before);
    EXPECT_TRUE(parent.children().empty());
}

TEST_F(InstantiateTest, AThrowingConfigureLeavesNothingBehindAndReachesTheCaller) {
    size_t before = aliveObjects();
    EXPECT_THROW(f.engine().instantiate(*spell, {0, 0}, 0.0f, [](GameObject&) { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(aliveObjects(), before);
    // No awake was recorded, since the callback threw before the copy was woken.
    EXPECT_TRUE(f.engine().system<test::Ledger>()->events.empty());
}

// The clean-up after a failed instantiate must remove its own objects and leave other pending
// destructions for the end of the frame. Otherwise the spawner would be deleted while its own
// update is still running.
TEST_F(InstantiateTest, AFailureInsideAHookDoesNotRemoveObjectsDestroyedEarlierThatFrame) {
    struct Spawner : Behaviour {
        std::shared_ptr<const ObjectTemplate> bad;
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            // Marks the spawner itself, so a destruction is already pending when the next line
            // fails.
            engine().destroy(gameObject());
            engine().instantiate(*bad, {0, 0});
            engine().system<test::Ledger>()->events.push_back(alive() ? "still whole" : "removed");
        }
    };
    auto& spawner = f.object("spawner").addComponent<Spawner>();
    // Set before the step, because update() dereferences it.
    spawner.bad = makeTemplate("Bad", R"({"name": "Bad", "colour": 1})");
    f.step();
    // No crash, and the spawner was still whole after the failed instantiate in its own hook.
    EXPECT_TRUE(f.log().contains("templates/Bad.json: object 'Bad': field 'colour': unknown object key"));
    EXPECT_EQ(f.engine().system<test::Ledger>()->events, (std::vector<std::string>{"still whole"}));
    EXPECT_EQ(f.find("spawner"), nullptr);
}

}  // namespace
}  // namespace bm
