/*
 * Checks how a shape definition and a pose are turned into a shape in world coordinates. Boxes and
 * polygons become a counter-clockwise outline with normals and bounds, circles a centre and a
 * radius, and input without area an empty shape. The tests compare the result with values worked
 * out by hand for turned, scaled, mirrored and moved shapes.
 */
#include "core/physics/world_shape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace bm::physics {
namespace {

// Tests the turn at the corner between two neighbouring edges, wrapping at the end: with four
// vertices, i = 3 looks at 3, 0 and 1. A straight or repeated corner has a cross product of 0 and
// fails too. An outline without vertices would pass, so the tests check the count first.
bool isCounterClockwise(const WorldShape& s) {
    for (int i = 0; i < s.count; ++i) {
        Vec2 a = s.vertices[static_cast<std::size_t>(i)];
        Vec2 b = s.vertices[static_cast<std::size_t>((i + 1) % s.count)];
        Vec2 c = s.vertices[static_cast<std::size_t>((i + 2) % s.count)];
        if ((b - a).cross(c - b) <= 0.0f) return false;
    }
    return true;
}

TEST(WorldShape, BoxFollowsPositionRotationAndScale) {
    WorldShape s = WorldShape::make(ShapeDef::box({2, 1}, {1, 0}), Pose::fromTransform({10, 5}, 90.0f, {2, 1}));
    ASSERT_EQ(s.kind, WorldShape::Kind::Polygon);
    ASSERT_EQ(s.count, 4);
    EXPECT_TRUE(isCounterClockwise(s));
    // Offset (1, 0) scaled by 2 and turned a quarter: the centre moves up by 2. Width 2 * 2
    // becomes the height, height 1 the width. Quarter turns are exact.
    EXPECT_EQ(s.bounds.min, (Vec2{9.5f, 5.0f}));
    EXPECT_EQ(s.bounds.max, (Vec2{10.5f, 9.0f}));
    for (int i = 0; i < 4; ++i) {
        Vec2 n = s.normals[static_cast<std::size_t>(i)];
        // A normal has length 1, so a component of exactly 1 in size means that it lies along an
        // axis.
        EXPECT_TRUE(std::fabs(n.x) == 1.0f || std::fabs(n.y) == 1.0f) << "faces stay axis-aligned";
    }
}

TEST(WorldShape, MirroringKeepsTheOutlineCounterClockwise) {
    std::array<Vec2, 3> points{Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 1}};
    // Mirrored, the points become (0, 0), (-2, 0) and (-2, 1), which run clockwise in that order.
    // The shape has to reverse them, or its normals would point inwards.
    WorldShape s = WorldShape::make(ShapeDef::polygon(points), Pose::fromTransform({0, 0}, 0.0f, {-1, 1}));
    ASSERT_EQ(s.count, 3);
    EXPECT_TRUE(isCounterClockwise(s));
    EXPECT_EQ(s.bounds.min, (Vec2{-2, 0}));
    EXPECT_EQ(s.bounds.max, (Vec2{0, 1}));
    // The slanted face now rises to the left: its normal points up and right.
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        Vec2 n = s.normals[static_cast<std::size_t>(i)];
        // The slanted face runs from (0, 0) to (-2, 1), so its outward normal is (1, 2) / √5, with
        // y about 0.894.
        if (n.x > 0 && n.y > 0) found = std::fabs(n.y - 2 / std::sqrt(5.0f)) < 1e-6f;
    }
    EXPECT_TRUE(found);
}

TEST(WorldShape, CircleScalesByTheLargerAbsoluteScale) {
    WorldShape s = WorldShape::make(ShapeDef::circle(0.5f, {1, 0}), Pose::fromTransform({0, 0}, 0.0f, {-3, 2}));
    ASSERT_EQ(s.kind, WorldShape::Kind::Circle);
    // The scale is (-3, 2); the larger size is 3, and 0.5 * 3 = 1.5. The offset keeps the sign of
    // the scale, so the centre goes to x = -3.
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
    EXPECT_EQ(s.center, (Vec2{-3, 0}));
}

TEST(WorldShape, PolygonUsesTheConvexHullOfItsPoints) {
    // Clockwise, with an inner point, a duplicate and a collinear point.
    std::array<Vec2, 7> points{Vec2{0, 0}, Vec2{0, 2}, Vec2{1, 1}, Vec2{2, 2}, Vec2{2, 2}, Vec2{2, 0}, Vec2{1, 0}};
    WorldShape s = WorldShape::make(ShapeDef::polygon(points), Pose{});
    // Of the seven points, (1, 1) lies inside, (2, 2) comes twice and (1, 0) lies on an edge,
    // which leaves the four corners of the square.
    ASSERT_EQ(s.count, 4);
    EXPECT_TRUE(isCounterClockwise(s));
}

TEST(WorldShape, ShapesWithoutAreaAreEmpty) {
    std::array<Vec2, 3> line{Vec2{0, 0}, Vec2{1, 1}, Vec2{2, 2}};
    // The reasons differ: no width, a radius of zero or less, points on one line, fewer than three
    // points, a scale of zero, and a position that is not a number.
    const WorldShape cases[] = {
        WorldShape::make(ShapeDef::box({0, 1}), Pose{}),
        WorldShape::make(ShapeDef::circle(0.0f), Pose{}),
        WorldShape::make(ShapeDef::circle(-1.0f), Pose{}),
        WorldShape::make(ShapeDef::polygon(line), Pose{}),
        WorldShape::make(ShapeDef::polygon(std::span<const Vec2>(line.data(), 2)), Pose{}),
        WorldShape::make(ShapeDef::box({1, 1}), Pose::fromTransform({0, 0}, 0.0f, {0, 1})),
        WorldShape::make(ShapeDef::box({1, 1}), Pose::fromTransform({NAN, 0}, 0.0f)),
    };
    for (const WorldShape& s : cases) EXPECT_TRUE(s.isEmpty());
}

TEST(WorldShape, OnlyAxisAlignedRectanglesAreBoxes) {
    // The pose is away from the origin, so the answer cannot depend on the shape lying there.
    auto make = [](const ShapeDef& def, float degrees, Vec2 scale = {1, 1}) {
        return WorldShape::make(def, Pose::fromTransform({3, -2}, degrees, scale));
    };
    std::array<Vec2, 4> square{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    std::array<Vec2, 3> ramp{Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 1}};
    EXPECT_TRUE(make(ShapeDef::box({2, 1}), 0).isBox);
    EXPECT_TRUE(make(ShapeDef::box({2, 1}), 0, {-1, 1}).isBox) << "mirrored";
    EXPECT_TRUE(make(ShapeDef::polygon(square), 0).isBox) << "four corners as a polygon";
    // The flag follows the outline in the world, not the kind of definition: a turned box loses
    // it, while a square given as a polygon has it.
    EXPECT_FALSE(make(ShapeDef::box({2, 1}), 30).isBox);
    EXPECT_FALSE(make(ShapeDef::polygon(ramp), 0).isBox);
    EXPECT_FALSE(make(ShapeDef::circle(1), 0).isBox);
    EXPECT_TRUE(make(ShapeDef::box({2, 1}), 0).translated({5, 5}).isBox);
}

TEST(WorldShape, TranslatedShapeIsTheShapeMadeThere) {
    ShapeDef def = ShapeDef::box({1.3f, 0.7f}, {0.25f, -0.1f});
    WorldShape local = WorldShape::make(def, Pose{});
    // Moving a finished shape has to give the same numbers as building it at the target. The
    // vertices are compared for equality, so even a rounding difference would fail.
    WorldShape moved = local.translated({123.5f, -7.25f});
    WorldShape direct = WorldShape::make(def, Pose{{123.5f, -7.25f}});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(moved.vertices[static_cast<std::size_t>(i)], direct.vertices[static_cast<std::size_t>(i)]);
    EXPECT_EQ(moved.bounds.min, direct.bounds.min);
}

}  // namespace
}  // namespace bm::physics
