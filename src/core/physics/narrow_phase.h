#pragma once
// Exact pairwise geometry between WorldShapes: shape casts, ray casts, signed distances and
// point tests. Everything is computed in double from the float inputs, so a result is as exact
// as the stored vertices (a box swept onto a box reports the true gap).
//
// Casts treat the moving shape A and the fixed shape B through their Minkowski difference
// M = B - A: A moved by t * d touches B exactly when t * d lies on M's boundary. For two
// polygons M is the intersection of the half-planes of both polygons' edge normals, so the cast
// is a clipped ray (Cyrus-Beck) against at most 16 planes, with no iteration and no tolerance.
// With a circle, M is a polygon grown by a radius: the ray is clipped against the pushed-out
// edges and the vertex circles.
//
// Conventions: normals are unit vectors pointing from B toward A (the way A must go to leave
// B). Shapes that already overlap report distance 0, overlap = true, the depth of the shallowest
// way out and its direction as the normal; shapes that touch report distance 0 only when the
// motion goes into B (a shape sliding along a surface it rests on is not hit by it).
#include <cstdint>

#include "core/math/vec2.h"
#include "core/physics/world_shape.h"

namespace bm::physics {

struct ShapeCastResult {
    bool hit = false;
    bool overlap = false;
    float distance = 0.0f;
    // Overlap depth along the normal (world units); 0 when not overlapping.
    float penetration = 0.0f;
    Vec2 normal{};
    // Contact point on B's surface.
    Vec2 point{};
};

struct ShapeRayResult {
    bool hit = false;
    float distance = 0.0f;
    Vec2 normal{};
    Vec2 point{};
};

struct ShapeDistanceResult {
    // Signed: negative is the overlap depth. When larger than the maxDistance asked for it
    // may be only a lower bound.
    float distance = 0.0f;
    Vec2 normal{};
    // A point on B's surface between the two features.
    Vec2 point{};
};

// A moves along the unit `direction` for up to maxDistance.
ShapeCastResult castShape(const WorldShape& moving, const WorldShape& fixed, Vec2 direction, float maxDistance);

// A ray starting inside the shape hits at distance 0 with the normal against the direction.
ShapeRayResult rayCastShape(const WorldShape& shape, Vec2 origin, Vec2 direction, float maxDistance);

// Stops early (returning a lower bound) once the shapes are known to be farther than maxDistance.
ShapeDistanceResult shapeDistance(const WorldShape& a, const WorldShape& b, float maxDistance);

// Exactly shapeDistance(a, b, 0).distance <= 0, without measuring the normal and point.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

enum class Reach : uint8_t { Within, Beyond, Unsure };
// Whether shapeDistance(a, b, maxDistance).distance <= maxDistance, decided from the boxes
// alone for two boxes (WorldShape::isBox) that are plainly within or beyond it; Unsure for
// other shapes and near the limit, where only measuring tells.
Reach boxReach(const WorldShape& a, const WorldShape& b, float maxDistance);
// The same for two boxes given by their bounds.
Reach boxReach(const Aabb& a, const Aabb& b, float maxDistance);

// Boundary points count as inside.
bool shapeContainsPoint(const WorldShape& shape, Vec2 point);

}  // namespace bm::physics
