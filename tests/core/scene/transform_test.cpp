/*
 * Checks how local position, rotation and scale combine into world values down a parent chain, and
 * how world setters work back to local ones. A half turn about y acts as a mirror in x, and much
 * of the arithmetic here is about how that mirror mixes with turns about z. The table tests place
 * a parent and child through local setters, then read the child through world getters. Objects
 * pile up in one scene during a loop, but each case works through its own references.
 */
#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace bm {
namespace {

// The defaults are the identity placement, so a case spells out only what differs: {{2, 3}} is a
// plain move, unturned and at scale 1.
struct Placement {
    Vec2 position{};
    float rotationY = 0.0f;
    float rotationZ = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

// Sets all three local parts, so nothing from an earlier placement remains; for a child the values
// are relative to its parent.
void place(GameObject& o, const Placement& p) {
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalRotation(p.rotationY, p.rotationZ);
    o.transform().setLocalScale(p.scale);
}

// The tolerance absorbs float rounding from sines and cosines, and the label tells which case of a
// loop failed.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(TransformTest, WorldPlacementOfAChildFollowsItsParent) {
    struct Case {
        const char* what;
        Placement parent;
        Placement child;
        Vec2 world;
        float worldRotationY;
        float worldRotationZ;
        Vec2 right;
    };
    // The turn about z applies before the mirror. In "mirror then quarter turn" the offset (1, 0)
    // turns to (0, 1), and mirroring x leaves it there; the other order would give (0, -1). With
    // the parent at x 5 and only a half turn, an offset of 1 lands at 5 - 1 = 4.
    const Case cases[] = {
        {"moved parent", {{2, 3}}, {{1, 0}}, {3, 3}, 0, 0, {1, 0}},
        {"quarter turn about z", {{0, 0}, 0, 90}, {{1, 0}}, {0, 1}, 0, 90, {0, 1}},
        {"turns about z add up", {{0, 0}, 0, 30}, {{0, 0}, 0, 60}, {0, 0}, 0, 90, {0, 1}},
        {"half turn about y mirrors the child", {{5, 0}, 180, 0}, {{1, 0}}, {4, 0}, 180, 0, {-1, 0}},
        {"mirror keeps up as up", {{5, 0}, 180, 0}, {{0, 2}}, {5, 2}, 180, 0, {-1, 0}},
        {"mirrored parent, child turned about z", {{0, 0}, 180, 0}, {{0, 0}, 0, 30}, {0, 0}, 180, 30,
         {-0.8660254f, 0.5f}},
        {"mirror then quarter turn", {{0, 0}, 180, 90}, {{1, 0}}, {0, 1}, 180, 90, {0, 1}},
        {"two mirrors cancel", {{5, 0}, 180, 0}, {{1, 0}, 180, 0}, {4, 0}, 0, 0, {1, 0}},
        {"parent scale stretches the offset", {{0, 0}, 0, 0, {2, 3}}, {{1, 1}}, {2, 3}, 0, 0, {1, 0}},
    };
    test::SceneFixture f;
    for (const Case& c : cases) {
        GameObject& parent = f.object("parent");
        GameObject& child = f.object("child", &parent);
        place(parent, c.parent);
        place(child, c.child);
        expectNear(child.transform().position(), c.world, c.what);
        EXPECT_NEAR(child.transform().rotationY(), c.worldRotationY, 1e-3f) << c.what;
        EXPECT_NEAR(child.transform().rotationZ(), c.worldRotationZ, 1e-3f) << c.what;
        expectNear(child.transform().right(), c.right, c.what);
    }
}

TEST(TransformTest, AMirrorReachesEveryDescendant) {
    test::SceneFixture f;
    GameObject& root = f.object("root");
    GameObject& mid = f.object("mid", &root);
    GameObject& leaf = f.object("leaf", &mid);
    mid.transform().setLocalPosition({1, 0});
    leaf.transform().setLocalPosition({2, 1});
    // Read once before the root turns, so a world value remembered from this read would show up as
    // stale below.
    expectNear(leaf.transform().position(), {3, 1}, "before");
    // Only the root changes. The leaf's x of 1 + 2 = 3 becomes -3 while its y stays 1, two levels
    // down.
    root.transform().setLocalRotation(180, 0);
    expectNear(mid.transform().position(), {-1, 0}, "mid");
    expectNear(leaf.transform().position(), {-3, 1}, "leaf");
    EXPECT_FLOAT_EQ(leaf.transform().rotationY(), 180.0f);
    // A point ahead of the leaf is now behind it in world x.
    expectNear(leaf.transform().transformPoint({1, 0}), {-4, 1}, "point");
}

TEST(TransformTest, SetPositionPlacesTheWorldPositionUnderAnyParent) {
    // Each parent needs a different inverse. Under the quarter turn, for instance, world (7, -4)
    // corresponds to local (-4, -7).
    const Placement parents[] = {
        {{2, 3}}, {{0, 0}, 0, 90}, {{5, -1}, 180, 0}, {{1, 1}, 180, 45}, {{-2, 0}, 0, 30, {2, 0.5f}},
    };
    test::SceneFixture f;
    for (const Placement& p : parents) {
        GameObject& parent = f.object("parent");
        GameObject& child = f.object("child", &parent);
        place(parent, p);
        child.transform().setPosition({7, -4});
        expectNear(child.transform().position(), {7, -4}, "setPosition");
        // The step is along world axes: even under a mirrored parent x grows from 7 to 8.
        child.transform().translate({1, 1});
        expectNear(child.transform().position(), {8, -3}, "translate");
    }
}

TEST(TransformTest, SetParentKeepsTheWorldPositionUnlessAskedNotTo) {
    test::SceneFixture f;
    GameObject& parent = f.object("parent");
    // Moved, mirrored, turned and scaled at once, so local and world values cannot agree by
    // accident. World (3, 4) corresponds to local (1, -3.5) under it.
    place(parent, {{10, 2}, 180, 90, {2, 2}});
    GameObject& kept = f.object("kept");
    GameObject& moved = f.object("moved");
    kept.transform().setLocalPosition({3, 4});
    moved.transform().setLocalPosition({3, 4});

    kept.setParent(&parent);
    expectNear(kept.transform().position(), {3, 4}, "world kept");
    EXPECT_EQ(kept.parent(), &parent);
    // With false the local numbers stay and the object jumps: (3, 4) scales to (6, 8), turns to
    // (-8, 6), mirrors to (8, 6) and lands at (18, 8).
    moved.setParent(&parent, false);
    expectNear(moved.transform().localPosition(), {3, 4}, "local kept");
    expectNear(moved.transform().position(), parent.transform().transformPoint({3, 4}), "follows parent");

    // Back to the root: the world position stays again.
    Vec2 before = kept.transform().position();
    kept.setParent(nullptr);
    expectNear(kept.transform().position(), before, "unparented");
    // Only the object moved with false is left, so unparenting also took the other out of the
    // child list.
    EXPECT_EQ(parent.children().size(), 1u);
}

TEST(TransformTest, SetRotationGivesTheWorldRotationUnderAnyParent) {
    struct Case {
        const char* what;
        Placement parent;
        float rotationY;
        float rotationZ;
        Vec2 right;
    };
    // The rotations are the wanted world values. A mirrored parent reverses the sense of its own z
    // turn: at 180 and 45, a world rotation of 0 and -60 works out to local 180 and -15, since -45
    // - 15 = -60.
    const Case cases[] = {
        {"plain parent", {{2, 3}}, 0, 30, {0.8660254f, 0.5f}},
        {"turned parent", {{0, 0}, 0, 90}, 0, 30, {0.8660254f, 0.5f}},
        {"mirrored parent, aim up-left", {{5, 0}, 180, 0}, 0, 150, {-0.8660254f, 0.5f}},
        {"mirrored parent, aim right", {{5, 0}, 180, 0}, 0, 0, {1, 0}},
        {"mirrored and turned parent", {{1, 1}, 180, 45}, 0, -60, {0.5f, -0.8660254f}},
        {"mirrored child wanted", {{0, 0}, 180, 0}, 180, 20, {-0.9396926f, 0.3420201f}},
        {"evenly scaled parent", {{0, 0}, 0, 10, {2, 2}}, 0, 45, {0.7071068f, 0.7071068f}},
    };
    test::SceneFixture f;
    for (const Case& c : cases) {
        GameObject& parent = f.object("parent");
        GameObject& child = f.object("child", &parent);
        place(parent, c.parent);
        // Starts from an unrelated rotation, so a setter that added to the old value or left part
        // of it would fail.
        child.transform().setLocalRotation(180, 77);
        child.transform().setRotation(c.rotationY, c.rotationZ);
        EXPECT_NEAR(child.transform().rotationY(), c.rotationY, 1e-3f) << c.what;
        EXPECT_NEAR(child.transform().rotationZ(), c.rotationZ, 1e-3f) << c.what;
        expectNear(child.transform().right(), c.right, c.what);
    }
    Transform& root = f.object("root").transform();
    // Without a parent, world and local rotation are the same, and 400 wraps to 400 - 360 = 40.
    root.setRotation(0, 400);
    EXPECT_FLOAT_EQ(root.localRotationZ(), 40.0f) << "no parent: the local rotation";
}

TEST(TransformTest, RotationsWrapAtAFullTurnAndRotateAdds) {
    test::SceneFixture f;
    Transform& t = f.object("o").transform();
    t.setLocalRotation(0, 370);
    EXPECT_FLOAT_EQ(t.localRotationZ(), 10.0f);
    // Adds to both angles: y goes from 0 to 180 and z from 10 to 30.
    t.rotate(180, 20);
    EXPECT_FLOAT_EQ(t.localRotationY(), 180.0f);
    EXPECT_FLOAT_EQ(t.localRotationZ(), 30.0f);
    // The second half turn brings y to 360, which wraps to 0, so the mirror is undone in both the
    // local and the world value.
    t.rotate(180, 0);
    EXPECT_FLOAT_EQ(t.localRotationY(), 0.0f);
    EXPECT_FLOAT_EQ(t.rotationY(), 0.0f);
}

}  // namespace
}  // namespace bm
