#pragma once
// World placement of a collider: a position plus a 2x2 linear part given by the images of the
// local x and y axes. The linear part carries rotation about z, scale and mirroring (a half
// turn about y is a negative x scale).
#include <cmath>

#include "core/math/vec2.h"

namespace bm::physics {

struct Pose {
    Vec2 position{};
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};

    // Rotation in degrees (counter-clockwise), then scale. Whole quarter turns are exact, so
    // axis-aligned boxes keep exactly axis-aligned faces.
    static Pose fromTransform(Vec2 position, float degrees, Vec2 scale = {1.0f, 1.0f}) {
        double c = 1.0;
        double s = 0.0;
        double turns = static_cast<double>(degrees) / 90.0;
        if (turns == std::floor(turns)) {
            int quarter = static_cast<int>(std::fmod(turns, 4.0));
            if (quarter < 0) quarter += 4;
            static constexpr double kCos[4] = {1.0, 0.0, -1.0, 0.0};
            static constexpr double kSin[4] = {0.0, 1.0, 0.0, -1.0};
            c = kCos[quarter];
            s = kSin[quarter];
        } else {
            double radians = static_cast<double>(degrees) * (3.14159265358979323846 / 180.0);
            c = std::cos(radians);
            s = std::sin(radians);
        }
        Pose pose;
        pose.position = position;
        pose.xAxis = {static_cast<float>(c * scale.x), static_cast<float>(s * scale.x)};
        pose.yAxis = {static_cast<float>(-s * scale.y), static_cast<float>(c * scale.y)};
        return pose;
    }

    constexpr Vec2 applyLinear(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 apply(Vec2 local) const { return position + applyLinear(local); }
    constexpr float determinant() const { return xAxis.cross(yAxis); }
    constexpr bool operator==(const Pose&) const = default;
};

}  // namespace bm::physics
