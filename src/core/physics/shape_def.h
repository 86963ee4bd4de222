#pragma once
// The authored description of one collider shape, in the local coordinates of its pose.
#include <array>
#include <cstdint>
#include <span>

#include "core/math/vec2.h"

namespace bm::physics {

enum class ShapeKind : uint8_t { Box, Circle, Polygon };

struct ShapeDef {
    static constexpr int kMaxPoints = 8;

    ShapeKind kind = ShapeKind::Box;
    // Box: full width and height, world units before the pose's scale.
    Vec2 size{1.0f, 1.0f};
    // Circle: radius, world units before the pose's scale (the larger absolute scale applies).
    float radius = 0.5f;
    // Box and circle: centre of the shape in local coordinates.
    Vec2 offset{};
    // Polygon: up to 8 local points. The convex hull of the points is used, so the order and
    // any inner points do not matter.
    std::array<Vec2, kMaxPoints> points{};
    int pointCount = 0;

    // A trigger is never solid: it only produces trigger reports and hits queries that ask for it.
    bool isTrigger = false;
    // Solid only from above: the dynamic solver lets bodies pass except when they fall onto its
    // top face; sweeps and ray casts report it with CastHit::oneWay so a caller can apply its own rule.
    bool oneWay = false;
    bool enabled = true;

    static ShapeDef box(Vec2 size, Vec2 offset = {}) {
        ShapeDef def;
        def.kind = ShapeKind::Box;
        def.size = size;
        def.offset = offset;
        return def;
    }
    static ShapeDef circle(float radius, Vec2 offset = {}) {
        ShapeDef def;
        def.kind = ShapeKind::Circle;
        def.radius = radius;
        def.offset = offset;
        return def;
    }
    // Points beyond the eighth are ignored.
    static ShapeDef polygon(std::span<const Vec2> points) {
        ShapeDef def;
        def.kind = ShapeKind::Polygon;
        def.pointCount = 0;
        for (Vec2 p : points) {
            if (def.pointCount == kMaxPoints) break;
            def.points[static_cast<std::size_t>(def.pointCount++)] = p;
        }
        return def;
    }
};

}  // namespace bm::physics
