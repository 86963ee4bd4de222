/*
 * Turns an authored shape and a pose into world geometry, without keeping any state between calls.
 * Box corners go straight to the polygon builder, polygon points pass through the hull first, and
 * circles are worked out directly. The result stays Empty until the checks have passed, so refused
 * input never comes back half filled. Both polygon routes must deliver counter-clockwise corners,
 * because the edge normals are derived from that order.
 */
#include "core/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace bm::physics {

namespace {

bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Smaller than any collider the game would author (world units squared).
constexpr double kMinArea = 1e-10;

// Convex hull of up to 8 points, counter-clockwise, with duplicate and collinear points removed.
int convexHull(const Vec2* input, int inputCount, Vec2* hull) {
    std::array<Vec2, WorldShape::kMaxVertices> points{};
    int n = std::min(inputCount, WorldShape::kMaxVertices);
    for (int i = 0; i < n; ++i) points[static_cast<std::size_t>(i)] = input[i];
    std::sort(points.begin(), points.begin() + n,
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Cross product of o-to-a and o-to-b: positive for a left turn, zero for collinear or repeated
    // points. The loops below pop on zero too, which is what drops those points.
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) {
        return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
               (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
    };
    // Andrew's monotone chain: lower hull left to right, then upper hull right to left.
    std::array<Vec2, 2 * WorldShape::kMaxVertices + 1> chain{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 p = points[static_cast<std::size_t>(i)];
        while (k >= 2 && turn(chain[static_cast<std::size_t>(k - 2)], chain[static_cast<std::size_t>(k - 1)], p) <= 0.0)
            --k;
        chain[static_cast<std::size_t>(k++)] = p;
    }
    // Starts at n - 2 because the rightmost point is already in the chain; `lower` stops the pops
    // from eating into the finished lower hull. For the unit square the lower pass leaves (0,0),
    // (1,0), (1,1), the upper one adds (0,1) and (0,0), so k is 5 and the count 4.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        Vec2 p = points[static_cast<std::size_t>(i)];
        while (k >= lower &&
               turn(chain[static_cast<std::size_t>(k - 2)], chain[static_cast<std::size_t>(k - 1)], p) <= 0.0)
            --k;
        chain[static_cast<std::size_t>(k++)] = p;
    }
    int count = std::max(0, k - 1);  // the last point repeats the first
    count = std::min(count, WorldShape::kMaxVertices);
    for (int i = 0; i < count; ++i) hull[i] = chain[static_cast<std::size_t>(i)];
    // Three or more points that all coincide or lie on one line give a count below 3, which
    // makePolygon turns into Empty.
    return n < 3 ? 0 : count;
}

WorldShape makePolygon(const Vec2* local, int count, const Pose& pose) {
    WorldShape shape;
    if (count < 3) return shape;
    float det = pose.determinant();
    // The negated test also refuses a NaN determinant, which a plain comparison with zero would
    // let through.
    if (!(std::fabs(det) > 0.0f)) return shape;
    std::array<Vec2, WorldShape::kMaxVertices> world{};
    for (int i = 0; i < count; ++i) {
        world[static_cast<std::size_t>(i)] = pose.apply(local[i]);
        if (!isFinite(world[static_cast<std::size_t>(i)])) return shape;
    }
    // A mirroring pose turns a counter-clockwise outline clockwise.
    if (det < 0.0f) std::reverse(world.begin(), world.begin() + count);

    double area = 0.0;
    for (int i = 0; i < count; ++i) {
        Vec2 a = world[static_cast<std::size_t>(i)];
        Vec2 b = world[static_cast<std::size_t>((i + 1) % count)];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    }
    // The shoelace sum is twice the area: 2 for a unit square, hence the half.
    if (!(area * 0.5 > kMinArea)) return shape;

    shape.kind = WorldShape::Kind::Polygon;
    shape.count = count;
    double cx = 0.0;
    double cy = 0.0;
    Aabb bounds{world[0], world[0]};
    for (int i = 0; i < count; ++i) {
        Vec2 a = world[static_cast<std::size_t>(i)];
        Vec2 b = world[static_cast<std::size_t>((i + 1) % count)];
        double ex = static_cast<double>(b.x) - a.x;
        double ey = static_cast<double>(b.y) - a.y;
        double length = std::sqrt(ex * ex + ey * ey);
        shape.vertices[static_cast<std::size_t>(i)] = a;
        // The edge turned a quarter clockwise: a bottom edge running along (1, 0) gets (0, -1),
        // which is outward only for counter-clockwise corners.
        shape.normals[static_cast<std::size_t>(i)] = {static_cast<float>(ey / length),
                                                      static_cast<float>(-ex / length)};
        cx += a.x;
        cy += a.y;
        bounds.min = {std::min(bounds.min.x, a.x), std::min(bounds.min.y, a.y)};
        bounds.max = {std::max(bounds.max.x, a.x), std::max(bounds.max.y, a.y)};
    }
    shape.center = {static_cast<float>(cx / count), static_cast<float>(cy / count)};
    shape.bounds = bounds;
    // Four corners of its bounds, and convex with area: the rectangle itself.
    shape.isBox = count == 4;
    // Exact comparison works because the bounds were copied from these same vertices.
    for (int i = 0; i < count && shape.isBox; ++i) {
        Vec2 v = shape.vertices[static_cast<std::size_t>(i)];
        shape.isBox = (v.x == bounds.min.x || v.x == bounds.max.x) && (v.y == bounds.min.y || v.y == bounds.max.y);
    }
    return shape;
}

}  // namespace

WorldShape WorldShape::make(const ShapeDef& def, const Pose& pose) {
    WorldShape shape;
    switch (def.kind) {
        case ShapeKind::Circle: {
            // A circle stays a circle under uneven scale: with scale (2, -3) a radius of 0.5
            // becomes 1.5.
            float scale = std::max(pose.xAxis.magnitude(), pose.yAxis.magnitude());
            float radius = def.radius * scale;
            Vec2 center = pose.apply(def.offset);
            if (!(radius > 0.0f) || !std::isfinite(radius) || !isFinite(center)) return shape;
            shape.kind = Kind::Circle;
            shape.center = center;
            shape.radius = radius;
            shape.bounds = {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
            return shape;
        }
        case ShapeKind::Box: {
            // A negative size counts as its absolute value, so the corners below stay
            // counter-clockwise.
            float hx = std::fabs(def.size.x) * 0.5f;
            float hy = std::fabs(def.size.y) * 0.5f;
            if (!(hx > 0.0f && hy > 0.0f)) return shape;
            Vec2 o = def.offset;
            const Vec2 corners[4] = {
                {o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
            return makePolygon(corners, 4, pose);
        }
        case ShapeKind::Polygon: {
            std::array<Vec2, kMaxVertices> hull{};
            // pointCount is a public field, so it is clamped before it can index past the array.
            int count = convexHull(def.points.data(), std::clamp(def.pointCount, 0, kMaxVertices), hull.data());
            return makePolygon(hull.data(), count, pose);
        }
    }
    return shape;
}

WorldShape WorldShape::translated(Vec2 offset) const {
    WorldShape shape = *this;
    // Normals, radius and isBox carry over from the copy, since a move neither turns nor scales; a
    // circle has count 0 and skips the loop.
    for (int i = 0; i < count; ++i) shape.vertices[static_cast<std::size_t>(i)] += offset;
    shape.center += offset;
    shape.bounds = bounds.translated(offset);
    return shape;
}

}  // namespace bm::physics
