/*
 * Answers how two convex shapes, each a circle or a polygon, meet: when one strikes the other
 * along a direction, how far apart they are, or just whether they overlap. The public functions
 * choose by kind: polygon pairs go to castPolygons and polygonDistance, while a circle is reduced
 * to its centre for castRounded or pointToPolygon and its radius is accounted for separately. The
 * code relies on normals[i] being the unit outward normal of the edge from vertex i to vertex i +
 * 1. shapesOverlap and boxReach are shortcuts that must agree with what shapeDistance measures,
 * its early returns included, so change them together.
 */
#include "core/physics/narrow_phase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace bm::physics {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Vertices this close to a supporting line (world units) belong to the contact feature.
constexpr double kFeatureTolerance = 1e-4;

// Inputs are widened to this on entry and narrowed by toVec only for the result, so differences of
// nearby coordinates keep digits that float arithmetic would round away.
struct D2 {
    double x = 0.0;
    double y = 0.0;
};

D2 d2(Vec2 v) { return {v.x, v.y}; }
Vec2 toVec(D2 v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
D2 operator+(D2 a, D2 b) { return {a.x + b.x, a.y + b.y}; }
D2 operator-(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
D2 operator-(D2 a) { return {-a.x, -a.y}; }
D2 operator*(D2 a, double s) { return {a.x * s, a.y * s}; }
double dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double length(D2 a) { return std::sqrt(dot(a, a)); }

// A unit vector for `v`, or `fallback` when v has no direction.
D2 unitOr(D2 v, D2 fallback) {
    double l = length(v);
    // Dividing by a length this small would turn rounding noise into an arbitrary normal.
    return l > 1e-12 ? v * (1.0 / l) : fallback;
}

// Tangential extent of the vertices that form one side of a contact.
struct Feature {
    // Starts inverted, so the first vertex taken sets both ends.
    double low = kInfinity;
    double high = -kInfinity;
};

// Tangential extent of A's deepest vertices against -n (A offset by `shift`) and of B's
// vertices farthest along n; the contact point sits in the middle of their common part,
// on B's supporting line.
D2 contactPoint(const WorldShape& a, D2 shift, const WorldShape& b, D2 n) {
    // n and the tangent form a right-angled unit frame: the position along each is found on its
    // own and the two are put together again in the last line.
    D2 tangent{-n.y, n.x};
    Feature fa;
    Feature fb;
    double bSupport = -kInfinity;
    if (a.kind == WorldShape::Kind::Circle) {
        double t = dot(d2(a.center) + shift - n * a.radius, tangent);
        fa = {t, t};
    } else {
        double aSupport = kInfinity;
        for (int i = 0; i < a.count; ++i)
            aSupport = std::min(aSupport, dot(d2(a.vertices[static_cast<std::size_t>(i)]) + shift, n));
        // A second pass, because the support must be final before a vertex can be compared with
        // it. A face lying flat against n contributes both of its vertices, a corner just one.
        for (int i = 0; i < a.count; ++i) {
            D2 v = d2(a.vertices[static_cast<std::size_t>(i)]) + shift;
            if (dot(v, n) <= aSupport + kFeatureTolerance) {
                double t = dot(v, tangent);
                fa.low = std::min(fa.low, t);
                fa.high = std::max(fa.high, t);
            }
        }
    }
    if (b.kind == WorldShape::Kind::Circle) {
        D2 p = d2(b.center) + n * b.radius;
        bSupport = dot(p, n);
        double t = dot(p, tangent);
        fb = {t, t};
    } else {
        for (int i = 0; i < b.count; ++i)
            bSupport = std::max(bSupport, dot(d2(b.vertices[static_cast<std::size_t>(i)]), n));
        for (int i = 0; i < b.count; ++i) {
            D2 v = d2(b.vertices[static_cast<std::size_t>(i)]);
            if (dot(v, n) >= bSupport - kFeatureTolerance) {
                double t = dot(v, tangent);
                fb.low = std::min(fb.low, t);
                fb.high = std::max(fb.high, t);
            }
        }
    }
    double low = std::max(fa.low, fb.low);
    double high = std::min(fa.high, fb.high);
    // Extents 0..2 and 1..5 share 1..2 and give 1.5. Extents 0..1 and 3..5 share nothing, so the
    // mean of the four ends, 2.25, stands in.
    double middle = low <= high ? 0.5 * (low + high) : 0.25 * (fa.low + fa.high + fb.low + fb.high);
    return tangent * middle + n * bSupport;
}

// Polygon against polygon: the ray from the origin along d against the planes of M = B - A.
ShapeCastResult castPolygons(const WorldShape& a, const WorldShape& b, D2 d, double maxDistance) {
    // The ray is inside M between its last entry and its first exit. With A spanning x 0..1, B
    // spanning 3..4 and d = (1, 0), B's left face gives h = -3 + 1 = -2 and slope -1, so tEnter
    // becomes 2, the gap.
    double tEnter = -kInfinity;
    double tExit = kInfinity;
    D2 enterNormal{};
    double shallowest = kInfinity;
    D2 shallowestNormal{};

    // Plane n . x <= h of M; false when the ray misses M for good.
    auto clip = [&](D2 n, double h) {
        // h is how far the origin lies behind this plane, so the smallest h over all planes is the
        // shortest way out if the shapes overlap from the start.
        if (h < shallowest) {
            shallowest = h;
            shallowestNormal = n;
        }
        double slope = dot(n, d);
        if (slope < 0.0) {
            double t = h / slope;
            if (t > tEnter) {
                tEnter = t;
                enterNormal = n;
            }
        } else if (slope > 0.0) {
            tExit = std::min(tExit, h / slope);
        } else if (h <= 0.0) {
            // Parallel and outside, or resting on it: sliding along a face is not a hit.
            return false;
        }
        // tEnter only grows and tExit only shrinks, so no later plane can undo a miss found here.
        return tEnter <= tExit && tEnter <= maxDistance;
    };

    // B's faces: how far B's face is in front of A's nearest vertex.
    for (int i = 0; i < b.count; ++i) {
        D2 n = d2(b.normals[static_cast<std::size_t>(i)]);
        double aLow = kInfinity;
        for (int j = 0; j < a.count; ++j) aLow = std::min(aLow, dot(n, d2(a.vertices[static_cast<std::size_t>(j)])));
        if (!clip(n, dot(n, d2(b.vertices[static_cast<std::size_t>(i)])) - aLow)) return {};
    }
    // A's faces, seen from B: M's plane normal is the reversed face normal.
    for (int i = 0; i < a.count; ++i) {
        D2 m = d2(a.normals[static_cast<std::size_t>(i)]);
        double bLow = kInfinity;
        for (int j = 0; j < b.count; ++j) bLow = std::min(bLow, dot(m, d2(b.vertices[static_cast<std::size_t>(j)])));
        if (!clip(-m, dot(m, d2(a.vertices[static_cast<std::size_t>(i)])) - bLow)) return {};
    }
    // M lies behind the start, or is just being left: shapes that touch and move apart have tExit
    // at 0.
    if (!(tExit > 0.0)) return {};

    ShapeCastResult result;
    result.hit = true;
    D2 n = enterNormal;
    double t = tEnter;
    // A tEnter of exactly 0 means touching and moving in, which is a hit at distance 0 without
    // overlap.
    if (tEnter < 0.0) {
        // The origin is strictly inside M: the shapes already overlap.
        result.overlap = true;
        result.penetration = static_cast<float>(shallowest);
        n = shallowestNormal;
        t = 0.0;
    }
    result.distance = static_cast<float>(t);
    result.normal = toVec(n);
    result.point = toVec(contactPoint(a, d * t, b, n));
    return result;
}

// Outcome of a cast, kept in double until finishRounded; as constructed it is a miss.
struct RoundedCast {
    bool hit = false;
    bool overlap = false;
    double distance = 0.0;
    double penetration = 0.0;
    D2 normal{};
};

// Ray from o along d against the polygon P (count vertices, counter-clockwise; a single
// vertex is a point) grown by radius r > 0.
RoundedCast castRounded(const D2* p, const D2* normals, int count, double r, D2 o, D2 d, double maxDistance) {
    RoundedCast result;
    // Already within r of P?
    if (count == 1) {
        D2 offset = o - p[0];
        double dist = length(offset);
        if (dist < r) {
            result.hit = result.overlap = true;
            result.penetration = r - dist;
            // When o sits on the point itself there is no direction away from it, so the normal
            // opposes the motion.
            result.normal = unitOr(offset, -d);
            return result;
        }
    } else {
        // The largest signed distance to a face line picks the case: at most 0 is inside P, r or
        // more is clear of the grown shape, and anything between needs the true distance.
        double maxSeparation = -kInfinity;
        int face = 0;
        for (int i = 0; i < count; ++i) {
            double s = dot(normals[i], o - p[i]);
            if (s > maxSeparation) {
                maxSeparation = s;
                face = i;
            }
        }
        if (maxSeparation <= 0.0) {
            result.hit = result.overlap = true;
            // The way out is the depth behind the nearest face plus the radius: 0.2 inside with r
            // = 0.5 gives 0.7.
            result.penetration = r - maxSeparation;
            result.normal = normals[face];
            return result;
        }
        // Being within r of every face line is not yet an overlap. A point 0.4 beyond both faces
        // of a square corner is about 0.57 from the vertex, which is clear of r = 0.5.
        if (maxSeparation < r) {
            double best = kInfinity;
            D2 closest{};
            for (int i = 0; i < count; ++i) {
                // The closest point lies on an edge that o is in front of, so the other edges need
                // no measuring.
                if (dot(normals[i], o - p[i]) <= 0.0) continue;
                D2 a = p[i];
                D2 e = p[(i + 1) % count] - a;
                double u = std::clamp(dot(o - a, e) / dot(e, e), 0.0, 1.0);
                D2 c = a + e * u;
                double dist = length(o - c);
                if (dist < best) {
                    best = dist;
                    closest = c;
                }
            }
            if (best < r) {
                result.hit = result.overlap = true;
                result.penetration = r - best;
                result.normal = unitOr(o - closest, normals[face]);
                return result;
            }
        }
    }

    // From here on o is known to be outside the grown shape, so the earliest crossing of a
    // pushed-out edge or a vertex circle is the hit.
    double best = kInfinity;
    D2 bestNormal{};
    // The pushed-out edges, entered from outside only.
    for (int i = 0; i < count && count > 1; ++i) {
        double slope = dot(normals[i], d);
        if (slope >= 0.0) continue;
        // With a face separation of 3, r = 0.5 and slope -0.5, the gap of 2.5 is covered at t = 5.
        double gap = dot(normals[i], o - p[i]) - r;
        // The start is already behind this pushed-out line, so the ray can only enter through
        // another edge or a corner.
        if (gap < 0.0) continue;
        double t = gap / -slope;
        if (t > maxDistance || t >= best) continue;
        D2 e = p[(i + 1) % count] - p[i];
        // u is left unscaled, running from 0 to dot(e, e), which spares a division. The hit point
        // is r away from the edge, but at right angles to e, so that does not shift u. Past either
        // end the boundary is a vertex circle instead.
        double u = dot(o + d * t - p[i], e);
        if (u < 0.0 || u > dot(e, e)) continue;
        best = t;
        bestNormal = normals[i];
    }
    // The vertex circles.
    for (int i = 0; i < count; ++i) {
        // Testing whole circles rather than corner arcs is enough: the rest of each circle lies
        // inside the grown polygon, and a ray from outside meets the true boundary before it gets
        // there.
        D2 offset = o - p[i];
        double b = dot(offset, d);
        // Moving away from the vertex, or at right angles to it, never brings the ray closer, so
        // sliding past a circle it touches is no hit.
        if (b >= 0.0) continue;
        double c = dot(offset, offset) - r * r;
        // For a unit d the crossings solve t * t + 2 * b * t + c = 0, and the smaller root is the
        // entry. An offset of (-3, 0) with d = (1, 0) and r = 1 gives b = -3, c = 8, a
        // discriminant of 1 and t = 2.
        double discriminant = b * b - c;
        if (discriminant < 0.0) continue;
        // The start is at least r from the vertex, so a root below 0 is rounding and counts as
        // contact at once.
        double t = std::max(0.0, -b - std::sqrt(discriminant));
        if (t > maxDistance || t >= best) continue;
        best = t;
        bestNormal = unitOr(offset + d * t, -d);
    }
    if (best == kInfinity) return result;
    result.hit = true;
    result.distance = best;
    result.normal = bestNormal;
    return result;
}

// Narrows a cast to the public result and adds the contact point. pointBase and pointRadius
// describe the circle that carries the point. A moving circle is first advanced to its place at
// impact and the point lies against the normal; a fixed one stays put and the point lies along the
// normal.
ShapeCastResult finishRounded(const RoundedCast& cast, D2 pointBase, double pointRadius, bool pointFromMoving, D2 d) {
    ShapeCastResult result;
    if (!cast.hit) return result;
    result.hit = true;
    result.overlap = cast.overlap;
    result.distance = static_cast<float>(cast.distance);
    result.penetration = static_cast<float>(cast.penetration);
    result.normal = toVec(cast.normal);
    // The contact lies one radius from the circle's centre, on the side facing the other shape.
    D2 point = pointFromMoving ? pointBase + d * cast.distance - cast.normal * pointRadius
                               : pointBase + cast.normal * pointRadius;
    result.point = toVec(point);
    return result;
}

struct PointDistance {
    double distance = 0.0;  // signed: negative inside
    D2 normal{};            // from the polygon toward the point
    D2 closest{};
};

// Signed distance from p to the polygon. Inside or on the border, the face with the largest
// separation is the nearest one and decides; outside, the edges facing p are measured, because a
// face line runs on past its edge and would understate the distance near corners.
PointDistance pointToPolygon(const WorldShape& shape, D2 p) {
    double maxSeparation = -kInfinity;
    int face = 0;
    for (int i = 0; i < shape.count; ++i) {
        double s =
            dot(d2(shape.normals[static_cast<std::size_t>(i)]), p - d2(shape.vertices[static_cast<std::size_t>(i)]));
        if (s > maxSeparation) {
            maxSeparation = s;
            face = i;
        }
    }
    D2 faceNormal = d2(shape.normals[static_cast<std::size_t>(face)]);
    // maxSeparation is not positive here, so subtracting moves p outward onto the face: at -0.2
    // the closest point is p + 0.2 * faceNormal.
    if (maxSeparation <= 0.0) return {maxSeparation, faceNormal, p - faceNormal * maxSeparation};
    double best = kInfinity;
    D2 closest{};
    for (int i = 0; i < shape.count; ++i) {
        D2 a = d2(shape.vertices[static_cast<std::size_t>(i)]);
        if (dot(d2(shape.normals[static_cast<std::size_t>(i)]), p - a) <= 0.0) continue;
        D2 e = d2(shape.vertices[static_cast<std::size_t>((i + 1) % shape.count)]) - a;
        // The clamp keeps the projection on the edge, so a point past either end is measured to
        // the vertex there.
        double u = std::clamp(dot(p - a, e) / dot(e, e), 0.0, 1.0);
        D2 c = a + e * u;
        double dist = length(p - c);
        if (dist < best) {
            best = dist;
            closest = c;
        }
    }
    return {best, unitOr(p - closest, faceNormal), closest};
}

// Looks for the face, of either polygon, that separates the two the most. If none separates them,
// that largest value is the negated overlap depth along its normal; otherwise it is only a lower
// bound, and the real distance is measured afterwards.
ShapeDistanceResult polygonDistance(const WorldShape& a, const WorldShape& b, double maxDistance) {
    double best = -kInfinity;
    D2 bestNormal{};
    for (int i = 0; i < a.count; ++i) {
        D2 n = d2(a.normals[static_cast<std::size_t>(i)]);
        D2 v = d2(a.vertices[static_cast<std::size_t>(i)]);
        double s = kInfinity;
        for (int j = 0; j < b.count; ++j) s = std::min(s, dot(n, d2(b.vertices[static_cast<std::size_t>(j)]) - v));
        if (s > best) {
            best = s;
            bestNormal = -n;
        }
        // One face separating by more than the limit settles the question. shapesOverlap depends
        // on the first such face being returned, A's before B's. The normal is flipped because A's
        // faces point away from A.
        if (s > maxDistance) return {static_cast<float>(s), toVec(-n), toVec(v)};
    }
    for (int i = 0; i < b.count; ++i) {
        D2 n = d2(b.normals[static_cast<std::size_t>(i)]);
        D2 v = d2(b.vertices[static_cast<std::size_t>(i)]);
        double s = kInfinity;
        for (int j = 0; j < a.count; ++j) s = std::min(s, dot(n, d2(a.vertices[static_cast<std::size_t>(j)]) - v));
        if (s > best) {
            best = s;
            bestNormal = n;
        }
        if (s > maxDistance) return {static_cast<float>(s), toVec(n), toVec(v)};
    }
    if (best > 0.0) {
        // Separated: the face separation can be less than the true distance near corners,
        // so measure the nearest vertex-edge pair.
        double nearest = kInfinity;
        D2 fromB{};
        D2 onB{};
        // Separated convex polygons have a nearest pair that includes a vertex of one of them, so
        // trying each one's vertices against the other's edges finds it. Boxes 3 apart in x and 4
        // apart in y have a face separation of 4 but a distance of 5.
        auto scan = [&](const WorldShape& points, const WorldShape& edges, bool pointsAreA) {
            for (int i = 0; i < points.count; ++i) {
                D2 p = d2(points.vertices[static_cast<std::size_t>(i)]);
                for (int j = 0; j < edges.count; ++j) {
                    D2 e0 = d2(edges.vertices[static_cast<std::size_t>(j)]);
                    D2 e = d2(edges.vertices[static_cast<std::size_t>((j + 1) % edges.count)]) - e0;
                    double u = std::clamp(dot(p - e0, e) / dot(e, e), 0.0, 1.0);
                    D2 c = e0 + e * u;
                    D2 gap = p - c;
                    // Squared; the root is taken once, after both scans.
                    double dist = dot(gap, gap);
                    if (dist < nearest) {
                        nearest = dist;
                        // The gap runs from the edge to the point, so it is turned round when the
                        // points are B's.
                        fromB = pointsAreA ? gap : -gap;
                        onB = pointsAreA ? c : p;
                    }
                }
            }
        };
        scan(a, b, true);
        scan(b, a, false);
        best = std::sqrt(nearest);
        bestNormal = unitOr(fromB, bestNormal);
    }
    return {static_cast<float>(best), toVec(bestNormal), toVec(contactPoint(a, {}, b, bestNormal))};
}

}  // namespace

ShapeCastResult castShape(const WorldShape& moving, const WorldShape& fixed, Vec2 direction, float maxDistance) {
    using Kind = WorldShape::Kind;
    if (moving.isEmpty() || fixed.isEmpty()) return {};
    D2 d = d2(direction);
    double reach = maxDistance;
    if (moving.kind == Kind::Polygon && fixed.kind == Kind::Polygon) return castPolygons(moving, fixed, d, reach);

    std::array<D2, WorldShape::kMaxVertices> points{};
    std::array<D2, WorldShape::kMaxVertices> normals{};
    if (moving.kind == Kind::Circle && fixed.kind == Kind::Polygon) {
        for (int i = 0; i < fixed.count; ++i) {
            points[static_cast<std::size_t>(i)] = d2(fixed.vertices[static_cast<std::size_t>(i)]);
            normals[static_cast<std::size_t>(i)] = d2(fixed.normals[static_cast<std::size_t>(i)]);
        }
        // The moving circle becomes a ray from its centre, and the fixed polygon grows by its
        // radius.
        RoundedCast cast =
            castRounded(points.data(), normals.data(), fixed.count, moving.radius, d2(moving.center), d, reach);
        return finishRounded(cast, d2(moving.center), moving.radius, true, d);
    }
    if (moving.kind == Kind::Polygon) {
        // M = (circle centre - A) grown by the radius; negating A keeps it counter-clockwise.
        D2 c = d2(fixed.center);
        for (int i = 0; i < moving.count; ++i) {
            points[static_cast<std::size_t>(i)] = c - d2(moving.vertices[static_cast<std::size_t>(i)]);
            // Vertex and normal are negated under the same index, so each normal still belongs to
            // the edge that starts at its vertex.
            normals[static_cast<std::size_t>(i)] = -d2(moving.normals[static_cast<std::size_t>(i)]);
        }
        // The ray starts at the origin because the vertices already hold the position of B
        // relative to A.
        RoundedCast cast = castRounded(points.data(), normals.data(), moving.count, fixed.radius, {}, d, reach);
        return finishRounded(cast, c, fixed.radius, false, d);
    }
    points[0] = d2(fixed.center);
    // Two circles make a single point grown by both radii: 0.5 and 1.5 act as a circle of 2. The
    // contact point still uses the fixed radius alone, which puts it on B.
    RoundedCast cast = castRounded(points.data(), normals.data(), 1, static_cast<double>(moving.radius) + fixed.radius,
                                   d2(moving.center), d, reach);
    return finishRounded(cast, d2(fixed.center), fixed.radius, false, d);
}

ShapeRayResult rayCastShape(const WorldShape& shape, Vec2 origin, Vec2 direction, float maxDistance) {
    ShapeRayResult result;
    D2 o = d2(origin);
    D2 d = d2(direction);
    if (shape.kind == WorldShape::Kind::Circle) {
        D2 offset = o - d2(shape.center);
        double r = shape.radius;
        double c = dot(offset, offset) - r * r;
        // Strictly inside only. On the rim c is 0, and a ray heading inward gets distance 0 with
        // the surface normal from the code below.
        if (c < 0.0) {
            result.hit = true;
            result.normal = toVec(-d);
            result.point = origin;
            return result;
        }
        double b = dot(offset, d);
        if (b >= 0.0) return result;
        double discriminant = b * b - c;
        if (discriminant < 0.0) return result;
        double t = -b - std::sqrt(discriminant);
        if (t > maxDistance) return result;
        D2 p = o + d * t;
        result.hit = true;
        result.distance = static_cast<float>(t);
        result.normal = toVec(unitOr(p - d2(shape.center), -d));
        result.point = toVec(p);
        return result;
    }
    if (shape.kind != WorldShape::Kind::Polygon) return result;
    double tEnter = -kInfinity;
    // Starting from maxDistance lets the one comparison of tEnter with tExit reject hits out of
    // reach as well. A box spanning x 2..4, seen from 0 along +x, is entered at 2 and left at 4.
    double tExit = maxDistance;
    int face = -1;
    for (int i = 0; i < shape.count; ++i) {
        D2 n = d2(shape.normals[static_cast<std::size_t>(i)]);
        double room = dot(n, d2(shape.vertices[static_cast<std::size_t>(i)]) - o);
        double slope = dot(n, d);
        if (slope == 0.0) {
            // A room of 0 passes, so a ray running along a face can still hit, unlike a polygon
            // sliding in castPolygons.
            if (room < 0.0) return result;
            continue;
        }
        double t = room / slope;
        if (slope < 0.0) {
            if (t > tEnter) {
                tEnter = t;
                face = i;
            }
        } else {
            tExit = std::min(tExit, t);
        }
        if (tEnter > tExit) return result;
    }
    // The whole shape lies behind the origin.
    if (tExit < 0.0) return result;
    result.hit = true;
    if (face < 0 || tEnter < 0.0) {
        // Starting inside.
        result.normal = toVec(-d);
        result.point = origin;
        return result;
    }
    result.distance = static_cast<float>(tEnter);
    result.normal = shape.normals[static_cast<std::size_t>(face)];
    result.point = toVec(o + d * tEnter);
    return result;
}

// maxDistance shortens the work for polygon pairs only; pairs with a circle are measured in full.
ShapeDistanceResult shapeDistance(const WorldShape& a, const WorldShape& b, float maxDistance) {
    using Kind = WorldShape::Kind;
    if (a.isEmpty() || b.isEmpty()) return {std::numeric_limits<float>::infinity(), {}, {}};
    if (a.kind == Kind::Polygon && b.kind == Kind::Polygon) return polygonDistance(a, b, maxDistance);
    if (a.kind == Kind::Circle && b.kind == Kind::Polygon) {
        PointDistance pd = pointToPolygon(b, d2(a.center));
        return {static_cast<float>(pd.distance - a.radius), toVec(pd.normal), toVec(pd.closest)};
    }
    if (a.kind == Kind::Polygon) {
        PointDistance pd = pointToPolygon(a, d2(b.center));
        // pointToPolygon points from A toward the circle here, while results point from B toward
        // A.
        D2 n = -pd.normal;
        return {static_cast<float>(pd.distance - b.radius), toVec(n), toVec(d2(b.center) + n * b.radius)};
    }
    D2 offset = d2(a.center) - d2(b.center);
    // Concentric circles have no direction between them, so +y is used.
    D2 n = unitOr(offset, {0.0, 1.0});
    double gap = length(offset) - a.radius - b.radius;
    return {static_cast<float>(gap), toVec(n), toVec(d2(b.center) + n * b.radius)};
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind != Kind::Polygon || b.kind != Kind::Polygon) return shapeDistance(a, b, 0.0f).distance <= 0.0f;
    // Box faces separate by exact coordinate differences, never rounded to 0.
    if (a.isBox && b.isBox) return a.bounds.overlaps(b.bounds);
    // polygonDistance's face loop: its first separation above 0 is the distance it returns.
    auto separated = [](const WorldShape& faces, const WorldShape& points) {
        for (int i = 0; i < faces.count; ++i) {
            D2 n = d2(faces.normals[static_cast<std::size_t>(i)]);
            D2 v = d2(faces.vertices[static_cast<std::size_t>(i)]);
            double s = kInfinity;
            for (int j = 0; j < points.count; ++j)
                s = std::min(s, dot(n, d2(points.vertices[static_cast<std::size_t>(j)]) - v));
            // A separation can be above 0 in double and still become 0 as a float, as 1e-50 does.
            // polygonDistance would then return 0, which counts as overlap, hence -1 rather than
            // 1.
            if (s > 0.0) return static_cast<float>(s) > 0.0f ? 1 : -1;
        }
        return 0;
    };
    // A's faces go first, as in polygonDistance: a -1 here is final even if one of B's faces
    // separates the shapes more clearly.
    int first = separated(a, b);
    if (first != 0) return first < 0;
    return separated(b, a) <= 0;
}

Reach boxReach(const WorldShape& a, const WorldShape& b, float maxDistance) {
    if (a.kind != WorldShape::Kind::Polygon || b.kind != WorldShape::Kind::Polygon || !a.isBox || !b.isBox)
        return Reach::Unsure;
    return boxReach(a.bounds, b.bounds, maxDistance);
}

Reach boxReach(const Aabb& a, const Aabb& b, float maxDistance) {
    // Exact in double: differences of floats.
    double gapX = std::max(static_cast<double>(a.min.x) - b.max.x, static_cast<double>(b.min.x) - a.max.x);
    double gapY = std::max(static_cast<double>(a.min.y) - b.max.y, static_cast<double>(b.min.y) - a.max.y);
    if (gapX <= 0.0 && gapY <= 0.0) return Reach::Within;  // overlapping or touching
    // Measuring rounds the distance by far less than this; only a distance this close to the
    // limit could come out on either side of it.
    Aabb both = a.merged(b);
    double scale = std::max({1.0f, std::fabs(both.min.x), std::fabs(both.max.x), std::fabs(both.min.y),
                             std::fabs(both.max.y)});
    // One part grows with the limit, the other with the coordinates: a limit of 5 and coordinates
    // up to 100 give 5e-7 + 1e-10.
    double margin = 1e-7 * maxDistance + 1e-12 * scale;
    double limit = maxDistance;
    // Beyond: a face separation above the limit is the distance measured (the first one found).
    if (gapX > limit || gapY > limit) {
        // One axis just above the limit is enough for Unsure, even when the other is far beyond
        // it, since measuring may stop at the nearer face and round its separation back to the
        // limit.
        bool nearLimit = (gapX > limit && gapX <= limit + margin) || (gapY > limit && gapY <= limit + margin);
        return nearLimit ? Reach::Unsure : Reach::Beyond;
    }
    double dx = std::max(gapX, 0.0);
    double dy = std::max(gapY, 0.0);
    // Neither gap alone exceeds the limit, so the corner distance decides. Gaps of 3 and 4 make
    // 25: Within for a limit of 6, Beyond for 4.5 and Unsure for 5.
    double squared = dx * dx + dy * dy;
    if (squared < (limit - margin) * (limit - margin)) return Reach::Within;
    if (squared > (limit + margin) * (limit + margin)) return Reach::Beyond;
    return Reach::Unsure;
}

bool shapeContainsPoint(const WorldShape& shape, Vec2 point) {
    if (shape.kind == WorldShape::Kind::Circle) {
        // Comparing squares spares the root.
        return (point - shape.center).sqrMagnitude() <= shape.radius * shape.radius;
    }
    if (shape.kind != WorldShape::Kind::Polygon) return false;
    D2 p = d2(point);
    for (int i = 0; i < shape.count; ++i) {
        D2 n = d2(shape.normals[static_cast<std::size_t>(i)]);
        // Being in front of a single face is enough to be outside.
        if (dot(n, p - d2(shape.vertices[static_cast<std::size_t>(i)])) > 0.0) return false;
    }
    return true;
}

}  // namespace bm::physics
