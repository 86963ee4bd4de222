/*
 * Checks shape casts, ray casts, signed distances, overlap and point tests on small scenes whose
 * answers can be worked out by hand. The helpers build shapes already placed in the world, and the
 * tables pair them with the expected distance and normal. Normals point away from the shape that
 * is hit, towards the moving shape or the ray's start. The quick yes-or-no decisions have no
 * hand-made answers: they are compared with shapeDistance over a grid of positions.
 */
#include "core/physics/narrow_phase.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace bm::physics {
namespace {

// The size is the full width and height, so box({0, 0}, {4, 2}) has its top at y = 1.
WorldShape box(Vec2 center, Vec2 size, float degrees = 0.0f) {
    return WorldShape::make(ShapeDef::box(size), Pose::fromTransform(center, degrees));
}

WorldShape circle(Vec2 center, float radius) { return WorldShape::make(ShapeDef::circle(radius), Pose{center}); }

// The corners are given in world coordinates, since the default pose leaves them where they are.
// Callers list them counterclockwise.
WorldShape triangle(Vec2 a, Vec2 b, Vec2 c) {
    std::array<Vec2, 3> points{a, b, c};
    return WorldShape::make(ShapeDef::polygon(points), Pose{});
}

bool isUnit(Vec2 v) { return std::fabs(v.magnitude() - 1.0f) < 1e-5f; }

struct CastCase {
    const char* name;
    WorldShape moving;
    WorldShape fixed;
    Vec2 direction;
    float maxDistance;
    // When this is false the distance and normal below are mere fillers and are not compared.
    bool hit;
    float distance;
    Vec2 normal;
};

TEST(NarrowPhaseCast, ReportsTheTrueGapAndTheSurfaceNormal) {
    const float s = std::sqrt(0.5f);
    // Each expected distance is the travel until first contact. In the circle and box corner case
    // the centre starts at (2 + s, 2 + s) and the corner is (2, 1); contact comes with the centre
    // at (2 + s, 1 + s), one radius away along (s, s), after a drop of 1. On the slanted face x +
    // y = 4, the box's lower left corner starts at (1, 3.5) above the surface point (1, 3), which
    // gives 0.5.
    const CastCase cases[] = {
        {"box down onto box", box({0, 2.0f}, {1, 1}), box({0, 0}, {4, 2}), {0, -1}, 5, true, 0.5f, {0, 1}},
        {"box right into wall", box({0, 0}, {1, 1}), box({3.25f, 0}, {0.5f, 4}), {1, 0}, 5, true, 2.5f, {-1, 0}},
        {"box up into ceiling", box({10, 10}, {2, 1}), box({10, 13}, {8, 1}), {0, 1}, 5, true, 2.0f, {0, -1}},
        {"box falls short of the ground", box({0, 2.0f}, {1, 1}), box({0, 0}, {4, 2}), {0, -1}, 0.4f, false, 0, {}},
        {"box passes beside", box({0, 2.0f}, {1, 1}), box({3, 0}, {1, 1}), {0, -1}, 5, false, 0, {}},
        {"circle down onto box", circle({0, 3}, 0.5f), box({0, 0}, {4, 2}), {0, -1}, 5, true, 1.5f, {0, 1}},
        {"circle onto box corner",
         circle({2 + s, 1 + s + 1}, 1.0f),
         box({0, 0}, {4, 2}),
         {0, -1},
         5,
         true,
         1.0f,
         {s, s}},
        {"box down onto circle", box({0, 3}, {1, 1}), circle({0, 0}, 1.0f), {0, -1}, 5, true, 1.5f, {0, 1}},
        {"box corner onto circle",
         box({0.5f + s, 0.5f + s + 1}, {1, 1}),
         circle({0, 0}, 1.0f),
         {0, -1},
         5,
         true,
         1.0f,
         {s, s}},
        {"circle into circle", circle({-3, 0}, 0.5f), circle({0, 0}, 1.0f), {1, 0}, 5, true, 1.5f, {-1, 0}},
        {"box onto a triangle's slanted face",
         box({1.5f, 4}, {1, 1}),
         triangle({0, 0}, {4, 0}, {0, 4}),
         {0, -1},
         5,
         true,
         0.5f,
         {s, s}},
        {"box onto a rotated box's corner",
         box({0, 3}, {1, 1}),
         box({0, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)}, 45.0f),
         {0, -1},
         5,
         true,
         1.5f,
         {0, 1}},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeCastResult r = castShape(c.moving, c.fixed, c.direction, c.maxDistance);
        // A failed ASSERT leaves the whole test, so the cases after it are not run either.
        ASSERT_EQ(r.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_FALSE(r.overlap);
        EXPECT_NEAR(r.distance, c.distance, 2e-6f);
        EXPECT_NEAR(r.normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(r.normal.y, c.normal.y, 1e-5f);
        EXPECT_TRUE(isUnit(r.normal));
    }
}

TEST(NarrowPhaseCast, GapIsExactFarFromTheOrigin) {
    // Level coordinates in the thousands still give the gap to float precision of the inputs.
    WorldShape ground = box({5000.0f, 100.0f}, {2, 2});
    WorldShape body = box({5000.25f, 101.51f + 0.5f}, {1, 1});
    ShapeCastResult r = castShape(body, ground, {0, -1}, 1);
    ASSERT_TRUE(r.hit);
    // The expected gap repeats the float arithmetic instead of using 0.51, so the rounding of the
    // body's centre is part of it. Floats near 100 are about 7.6e-6 apart, just under the
    // tolerance.
    EXPECT_NEAR(r.distance, (101.51f + 0.5f - 0.5f) - 101.0f, 1e-5f);
    EXPECT_EQ(r.normal, (Vec2{0, 1}));
}

TEST(NarrowPhaseCast, SlopeNormalsAreDistinguishable) {
    for (float ny : {0.65f, 0.66f}) {
        SCOPED_TRACE(ny);
        // For ny = 0.65 this gives nx of about 0.76. The two slopes differ by only 0.01 in ny, far
        // more than the 1e-6 allowed below, so a result for one cannot pass for the other.
        float nx = std::sqrt(1 - ny * ny);
        // The slanted face has normal (-nx, ny); a box dropped onto its middle lands on it.
        WorldShape slope = triangle({0, 0}, {4, 0}, {4, 4 * nx / ny});
        WorldShape body = box({2.5f, 8}, {0.5f, 0.5f});
        ShapeCastResult r = castShape(body, slope, {0, -1}, 20);
        ASSERT_TRUE(r.hit);
        EXPECT_NEAR(r.normal.x, -nx, 1e-6f);
        EXPECT_NEAR(r.normal.y, ny, 1e-6f);
        // The box's lower right corner meets the face at x = 2.75.
        float surfaceY = 2.75f * nx / ny;
        // With ny = 0.65 the surface at x = 2.75 is at about 3.215 and the box's bottom starts at
        // 7.75, so the fall is about 4.535.
        EXPECT_NEAR(r.distance, (8 - 0.25f) - surfaceY, 1e-5f);
    }
}

TEST(NarrowPhaseCast, TouchingCountsOnlyWhenMovingIntoTheSurface) {
    WorldShape ground = box({0, 0}, {10, 2});
    WorldShape resting = box({0, 1.5f}, {1, 1});  // bottom exactly on the ground's top
    ShapeCastResult down = castShape(resting, ground, {0, -1}, 1);
    ASSERT_TRUE(down.hit);
    EXPECT_FALSE(down.overlap);
    EXPECT_EQ(down.distance, 0.0f);
    EXPECT_EQ(down.normal, (Vec2{0, 1}));
    EXPECT_FALSE(castShape(resting, ground, {1, 0}, 3).hit) << "sliding along the floor";
    EXPECT_FALSE(castShape(resting, ground, {0, 1}, 3).hit) << "lifting off";
    // A row of tiles: sliding over the seam does not catch the next tile's corner.
    WorldShape nextTile = box({1.0f, 0}, {1, 2});
    // The box's right side starts at x = 0 and meets the tile's left side at 0.5, well within the
    // 3 units of travel, but its bottom and the tile's top are both at y = 1. Sharing that line
    // must not count as a hit.
    EXPECT_FALSE(castShape(box({-0.5f, 1.5f}, {1, 1}), nextTile, {1, 0}, 3).hit);
}

TEST(NarrowPhaseCast, OverlapReportsZeroDistanceAndTheShallowestWayOut) {
    struct OverlapCase {
        const char* name;
        WorldShape moving;
        WorldShape fixed;
        Vec2 normal;  // (0, 0): any unit normal will do
        float penetration;
    };
    // Penetration is the shortest move that separates the shapes. The box sunk into the floor has
    // its bottom at 0.9 under a top at 1, hence 0.1. The concentric circles have to move apart by
    // both radii, 0.5 + 1 = 1.5, and no direction is better than another.
    const OverlapCase cases[] = {
        {"box sunk into floor", box({0, 1.4f}, {1, 1}), box({0, 0}, {10, 2}), {0, 1}, 0.1f},
        {"box pushed into wall", box({-0.3f, 0}, {1, 1}), box({1, 0}, {2, 10}), {-1, 0}, 0.2f},
        {"circle sunk into floor", circle({0, 1.25f}, 0.5f), box({0, 0}, {10, 2}), {0, 1}, 0.25f},
        {"box into circle from above", box({0, 1.3f}, {1, 1}), circle({0, 0}, 1.0f), {0, 1}, 0.2f},
        {"concentric circles", circle({0, 0}, 0.5f), circle({0, 0}, 1.0f), {0, 0}, 1.5f},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction of travel does not matter once the shapes overlap.
        for (Vec2 d : {Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}}) {
            ShapeCastResult r = castShape(c.moving, c.fixed, d, 1);
            ASSERT_TRUE(r.hit);
            EXPECT_TRUE(r.overlap);
            EXPECT_EQ(r.distance, 0.0f);
            EXPECT_NEAR(r.penetration, c.penetration, 1e-5f);
            EXPECT_TRUE(isUnit(r.normal)) << r.normal.x << "," << r.normal.y;
            if (c.normal == Vec2{}) continue;
            EXPECT_NEAR(r.normal.x, c.normal.x, 1e-5f);
            EXPECT_NEAR(r.normal.y, c.normal.y, 1e-5f);
        }
    }
}

TEST(NarrowPhaseCast, ContactPointLiesOnTheFixedSurface) {
    // The box covers x from 0.5 to 1.5 when it lands, so a whole stretch of the floor is touched
    // and the test fixes which point of it is reported. For the circle below, the only contact is
    // straight under its centre.
    ShapeCastResult flat = castShape(box({1, 3}, {1, 1}), box({0, 0}, {10, 2}), {0, -1}, 5);
    ASSERT_TRUE(flat.hit);
    EXPECT_NEAR(flat.point.x, 1.0f, 1e-5f);  // middle of the shared edge
    EXPECT_NEAR(flat.point.y, 1.0f, 1e-5f);
    ShapeCastResult round = castShape(circle({0, 3}, 0.5f), box({0, 0}, {10, 2}), {0, -1}, 5);
    ASSERT_TRUE(round.hit);
    EXPECT_NEAR(round.point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(round.point.y, 1.0f, 1e-5f);
}

TEST(NarrowPhaseCast, EmptyShapesNeverHit) {
    // A box of zero width counts as empty, not as a thin line. It sits at the origin, inside the
    // other box, so the misses below cannot come from the shapes being apart.
    WorldShape empty = WorldShape::make(ShapeDef::box({0, 1}), Pose{});
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(castShape(empty, box({0, 0}, {4, 4}), {0, -1}, 5).hit);
    EXPECT_FALSE(castShape(box({0, 0}, {4, 4}), empty, {0, -1}, 5).hit);
}

TEST(NarrowPhaseRay, HitsBoxesCirclesAndRotatedShapes) {
    const float s = std::sqrt(0.5f);
    ShapeRayResult r = rayCastShape(box({5, 0}, {2, 2}), {0, 0}, {1, 0}, 10);
    ASSERT_TRUE(r.hit);
    EXPECT_FLOAT_EQ(r.distance, 4.0f);
    EXPECT_EQ(r.normal, (Vec2{-1, 0}));
    r = rayCastShape(circle({0, 5}, 1), {0, 0}, {0, 1}, 10);
    ASSERT_TRUE(r.hit);
    EXPECT_FLOAT_EQ(r.distance, 4.0f);
    EXPECT_NEAR(r.normal.y, -1.0f, 1e-6f);
    // The turned box has a corner at (-sqrt(2), 0), and the ray runs straight into it. Both faces
    // meeting there have a normal x of -s but opposite y, so only x is checked.
    r = rayCastShape(box({0, 0}, {2, 2}, 45.0f), {-5, 0}, {1, 0}, 10);
    ASSERT_TRUE(r.hit);
    EXPECT_NEAR(r.distance, 5.0f - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(r.normal.x, -s, 1e-5f);
    EXPECT_FALSE(rayCastShape(box({5, 0}, {2, 2}), {0, 0}, {1, 0}, 3.9f).hit) << "too short";
    EXPECT_FALSE(rayCastShape(box({5, 0}, {2, 2}), {0, 0}, {-1, 0}, 10).hit) << "pointing away";
    EXPECT_FALSE(rayCastShape(box({5, 0}, {2, 2}), {0, 1.5f}, {1, 0}, 10).hit) << "passing above";
}

TEST(NarrowPhaseRay, StartingInsideHitsAtZeroAgainstTheDirection) {
    for (const WorldShape& shape : {box({0, 0}, {2, 2}), circle({0, 0}, 1)}) {
        // The start is off centre, so a normal taken from the centre or from the nearest side
        // would differ from the reversed ray direction expected here.
        ShapeRayResult r = rayCastShape(shape, {0.2f, 0.1f}, {1, 0}, 10);
        ASSERT_TRUE(r.hit);
        EXPECT_EQ(r.distance, 0.0f);
        EXPECT_EQ(r.normal, (Vec2{-1, 0}));
    }
}

TEST(NarrowPhaseDistance, SignedDistanceBetweenShapes) {
    struct DistanceCase {
        const char* name;
        WorldShape a;
        WorldShape b;
        float distance;
        // Points from b towards a, also when the distance is negative.
        Vec2 normal;
    };
    const float s = std::sqrt(0.5f);
    const DistanceCase cases[] = {
        {"box above box", box({0, 1.51f}, {1, 1}), box({0, 0}, {4, 2}), 0.01f, {0, 1}},
        {"box sunk", box({0, 1.4f}, {1, 1}), box({0, 0}, {4, 2}), -0.1f, {0, 1}},
        // Corner to corner: the face separation (0.1) underestimates the true gap.
        {"diagonal corners", box({1.1f, 1.1f}, {1, 1}), box({0, 0}, {1, 1}), 0.1f * std::sqrt(2.0f), {s, s}},
        {"circle beside box", circle({3, 0}, 1), box({0, 0}, {2, 2}), 1.0f, {1, 0}},
        {"box beside circle", box({-3, 0}, {2, 2}), circle({0, 0}, 1), 1.0f, {-1, 0}},
        {"circles", circle({0, 3}, 1), circle({0, 0}, 1), 1.0f, {0, 1}},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit equals the largest gap in the table, 1.0, because beyond the limit the result
        // may be just a lower bound.
        ShapeDistanceResult r = shapeDistance(c.a, c.b, 1.0f);
        EXPECT_NEAR(r.distance, c.distance, 1e-5f);
        EXPECT_NEAR(r.normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(r.normal.y, c.normal.y, 1e-5f);
    }
    // Far apart: the answer may stop at a lower bound, but is beyond the limit asked for.
    EXPECT_GT(shapeDistance(box({50, 0}, {1, 1}), box({0, 0}, {1, 1}), 0.02f).distance, 0.02f);
}

// The quick decisions must say exactly what measuring says: boxes on a grid finer than the
// contact reach (so that many touch, tie or sit right at the limit), near the origin and far
// from it, against boxes, rotated boxes, triangles and circles.
TEST(NarrowPhaseDistance, QuickDecisionsAgreeWithMeasuring) {
    constexpr float kReach = 0.02f;
    int boxPairs = 0;
    int decided = 0;
    // Near -40000 floats are about 0.004 apart, so the 0.0075 grid gets rounded there. That does
    // no harm, since both sides of each comparison see the same rounded shapes.
    for (float base : {0.0f, 1500.5f, -40000.25f}) {
        const WorldShape fixed = box({base, base * 0.5f}, {1, 1});
        const WorldShape others[] = {box({0, 0}, {1, 1}, 30.0f), triangle({0, 0}, {2, 0}, {2, 1.5f}), circle({0, 0}, 0.2f)};
        // Offsets reach 140 * 0.0075 = 1.05 either way. Stacked boxes touch at a centre distance
        // of 1.0 and leave the contact reach at 1.02, so the grid covers both sides of the limit.
        for (int i = -140; i <= 140; ++i) {
            for (int j = -140; j <= 140; j += 7) {
                Vec2 offset{static_cast<float>(i) * 0.0075f, static_cast<float>(j) * 0.0075f};
                Vec2 at{base + offset.x, base * 0.5f + offset.y};
                // The remainder keeps the sign of j, so widths run from 0.36 to 0.44.
                WorldShape moving = box(at, {0.4f + 0.01f * static_cast<float>(j % 5), 1.0f});
                ShapeDistanceResult touch = shapeDistance(fixed, moving, kReach);
                Reach reach = boxReach(fixed, moving, kReach);
                ++boxPairs;
                // Unsure makes no claim and is accepted here; a definite answer must match the
                // measured one, with a gap of exactly kReach counted as within.
                if (reach != Reach::Unsure) {
                    ++decided;
                    EXPECT_EQ(reach == Reach::Within, touch.distance <= kReach) << base << " " << i << " " << j;
                }
                // Shapes that merely touch, at distance zero, count as overlapping.
                EXPECT_EQ(shapesOverlap(fixed, moving), shapeDistance(fixed, moving, 0.0f).distance <= 0.0f);
                for (const WorldShape& other : others) {
                    WorldShape placed = other.translated(at);
                    // The quick test must decline to answer for these shapes, even where they are
                    // plainly far apart.
                    EXPECT_EQ(boxReach(fixed, placed, kReach), Reach::Unsure);
                    EXPECT_EQ(shapesOverlap(fixed, placed), shapeDistance(fixed, placed, 0.0f).distance <= 0.0f);
                    EXPECT_EQ(shapesOverlap(placed, fixed), shapeDistance(placed, fixed, 0.0f).distance <= 0.0f);
                }
            }
        }
    }
    // Without this check a boxReach that always answered Unsure would pass the loop above.
    EXPECT_GT(decided, boxPairs * 9 / 10) << "boxes are mostly decided without measuring";
}

TEST(NarrowPhasePoint, BoundaryCountsAsInside) {
    WorldShape b = box({0, 0}, {2, 2});
    EXPECT_TRUE(shapeContainsPoint(b, {1, 1}));
    EXPECT_TRUE(shapeContainsPoint(b, {0, 0}));
    EXPECT_FALSE(shapeContainsPoint(b, {1.001f, 0}));
    WorldShape c = circle({0, 0}, 1);
    EXPECT_TRUE(shapeContainsPoint(c, {0, 1}));
    // This point lies inside the square around the circle but about 1.13 from the centre, so a
    // test of bounds alone would wrongly accept it.
    EXPECT_FALSE(shapeContainsPoint(c, {0.8f, 0.8f}));
}

}  // namespace
}  // namespace bm::physics
