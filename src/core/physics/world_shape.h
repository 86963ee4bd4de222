#pragma once
// A collider's geometry in world coordinates: a convex polygon (counter-clockwise, up to 8
// vertices, with outward unit edge normals) or a circle. Shapes without area (a zero-size box,
// fewer than three distinct points, a zero radius or a collapsing scale) are Empty and never
// touch anything.
#include <array>
#include <cstdint>

#include "core/math/vec2.h"
#include "core/physics/aabb.h"
#include "core/physics/pose.h"
#include "core/physics/shape_def.h"

namespace bm::physics {

struct WorldShape {
    static constexpr int kMaxVertices = ShapeDef::kMaxPoints;
    enum class Kind : uint8_t { Empty, Polygon, Circle };

    Kind kind = Kind::Empty;
    int count = 0;
    // Polygon: vertices[i] to vertices[i + 1] is edge i, normals[i] its outward unit normal.
    std::array<Vec2, kMaxVertices> vertices{};
    std::array<Vec2, kMaxVertices> normals{};
    // Circle centre, or the polygon's vertex average.
    Vec2 center{};
    float radius = 0.0f;
    Aabb bounds{};
    // A polygon that is its own bounding box (an axis-aligned rectangle): some pair tests
    // decide from the boxes alone.
    bool isBox = false;

    static WorldShape make(const ShapeDef& def, const Pose& pose);
    // The same shape moved by `offset`; vertices are offset + stored vertex, so a shape kept
    // relative to its body and translated to the body's position is exact, not drifted.
    WorldShape translated(Vec2 offset) const;
    bool isEmpty() const { return kind == Kind::Empty; }
};

}  // namespace bm::physics
