#pragma once
// Small scenes for the physics tests: a world plus helpers that place static tiles, slopes and
// bodies, and a copy of the game's kinematic move (sweep for the move plus a 0.01 shell, stop
// a shell short of the nearest hit), so tests can check what a kinematic body would do.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>

#include "core/physics/physics_world.h"

namespace bm::physics {

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kShell = 0.01f;

    PhysicsWorld world;

    ColliderId addBox(Vec2 center, Vec2 size, uint32_t layer = 0, bool trigger = false, bool oneWay = false) {
        ShapeDef def = ShapeDef::box(size);
        def.isTrigger = trigger;
        def.oneWay = oneWay;
        ColliderId id = world.createCollider({}, def, layer);
        world.setColliderPose(id, Pose{center});
        return id;
    }

    // A static right triangle standing on `foot` (its lower left corner), `width` wide, whose
    // slanted face has the unit normal (-sqrt(1 - normalY^2), normalY): it rises to the right.
    ColliderId addSlope(Vec2 foot, float width, float normalY) {
        double nx = std::sqrt(1.0 - static_cast<double>(normalY) * normalY);
        float height = static_cast<float>(width * nx / normalY);
        std::array<Vec2, 3> points{Vec2{0.0f, 0.0f}, Vec2{width, 0.0f}, Vec2{width, height}};
        ColliderId id = world.createCollider({}, ShapeDef::polygon(points));
        world.setColliderPose(id, Pose{foot});
        return id;
    }

    BodyId addBody(BodyType type, Vec2 position, const ShapeDef& shape, uint32_t layer = 0) {
        BodyDef def;
        def.type = type;
        def.position = position;
        BodyId body = world.createBody(def);
        world.createCollider(body, shape, layer);
        return body;
    }

    // The game's kinematic move along `move`; returns the distance actually moved (negative
    // when the body backs off a surface nearer than the shell).
    float moveKinematic(BodyId body, Vec2 move, const QueryFilter& filter = {}) {
        float distance = move.magnitude();
        std::array<CastHit, 16> hits{};
        std::size_t count = world.sweep(body, move, distance + kShell, filter, hits);
        for (std::size_t i = 0; i < count; ++i) distance = std::min(distance, hits[i].distance - kShell);
        world.setBodyPosition(body, world.bodyPosition(body) + move.normalized() * distance);
        return distance;
    }
};

}  // namespace bm::physics
