// The pairs the step finds are decided by exact geometry alone, however the broad phase got
// its candidates: the moving tree, the moving colliders' neighbour lists (also when a list is
// full, when a collider leaves its padded box and comes back, or is teleported) or the static
// neighbour lists. Checked against every pair measured directly, with positions on a grid of
// 1/64 so that every coordinate is exact and no pair sits on a rounding edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/physics/narrow_phase.h"
#include "core/physics/physics_world.h"
#include "core/physics/world_shape.h"

namespace bm::physics {
namespace {

constexpr float kGrid = 1.0f / 64.0f;
constexpr float kDt = 1.0f / 64.0f;

class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
    }
    float grid(int lowCells, int highCells) { return static_cast<float>(lowCells + below(highCells - lowCells)) * kGrid; }

private:
    uint64_t state_;
};

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

class BroadPhase : public ::testing::Test {
protected:
    // A floor of tiles and a few trigger zones; a crowd of kinematic bodies (some with a trigger
    // of their own) packed closely enough that some neighbour lists overflow.
    void build(int bodies, int spreadCells) {
        for (int x = 0; x < 24; ++x) colliders.push_back(staticBox({x + 0.5f, -0.5f}, {1, 1}, false));
        for (int i = 0; i < 6; ++i) colliders.push_back(staticBox({2.0f + 3.5f * i, 1.5f}, {2, 2}, true));
        for (int i = 0; i < bodies; ++i) {
            BodyDef def;
            def.type = BodyType::Kinematic;
            def.position = {rng.grid(64, 64 + spreadCells), rng.grid(16, 128)};
            BodyId body = world.createBody(def);
            this->bodies.push_back(body);
            own.emplace_back();
            own.back().push_back(world.createCollider(body, i % 3 ? ShapeDef::box({0.5f, 0.5f}) : ShapeDef::circle(0.25f)));
            if (i % 4 == 0) {
                ShapeDef zone = ShapeDef::box({1, 0.75f});
                zone.isTrigger = true;
                own.back().push_back(world.createCollider(body, zone));
            }
            colliders.insert(colliders.end(), own.back().begin(), own.back().end());
        }
    }

    ColliderId staticBox(Vec2 centre, Vec2 size, bool trigger) {
        ShapeDef def = ShapeDef::box(size);
        def.isTrigger = trigger;
        ColliderId id = world.createCollider({}, def);
        world.setColliderPose(id, Pose{centre});
        return id;
    }

    // What the world reports as touching at the last step, from every collider's side.
    PairSet reported() const {
        PairSet out;
        std::vector<PhysicsWorld::Partner> partners(256);
        for (ColliderId c : colliders) {
            std::size_t n = world.partnersOf(c, partners);
            for (std::size_t k = 0; k < n; ++k)
                out.insert({std::min(c.index, partners[k].other.index), std::max(c.index, partners[k].other.index)});
        }
        return out;
    }

    // Every pair measured directly.
    PairSet measured() const {
        PairSet out;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                ColliderId a = colliders[i];
                ColliderId b = colliders[j];
                BodyId ba = world.colliderBody(a);
                BodyId bb = world.colliderBody(b);
                if (!world.colliderEnabled(a) || !world.colliderEnabled(b)) continue;
                if (ba.isValid() && ba == bb) continue;
                bool movingA = ba.isValid() && world.bodyType(ba) != BodyType::Static;
                bool movingB = bb.isValid() && world.bodyType(bb) != BodyType::Static;
                if (!movingA && !movingB) continue;
                WorldShape sa = WorldShape::make(world.colliderShape(a), world.colliderPose(a));
                WorldShape sb = WorldShape::make(world.colliderShape(b), world.colliderPose(b));
                bool trigger = world.colliderShape(a).isTrigger || world.colliderShape(b).isTrigger;
                bool touching = trigger ? shapesOverlap(sa, sb)
                                        : shapeDistance(sa, sb, PhysicsWorld::kContactGap).distance <=
                                              PhysicsWorld::kContactGap;
                if (touching) out.insert({std::min(a.index, b.index), std::max(a.index, b.index)});
            }
        }
        return out;
    }

    // One step of churn: creeping (inside the padded box), striding (out of it), teleports away
    // and back, placed moves, switching off and on, becoming static and moving again.
    void churn(int s) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyId b = bodies[i];
            int kind = rng.below(40);
            Vec2 p = world.bodyPosition(b);
            if (kind < 24) {
                world.setVelocity(b, {static_cast<float>(rng.below(9) - 4), static_cast<float>(rng.below(9) - 4)});
            } else if (kind < 30) {
                world.setVelocity(b, {static_cast<float>(rng.below(161) - 80), static_cast<float>(rng.below(41) - 20)});
            } else if (kind < 32) {
                // Far away this step, back next to where it was a few steps later.
                away.push_back({b, p + Vec2{rng.grid(-16, 16), rng.grid(-16, 16)}, s + 1 + rng.below(4)});
                world.setBodyPosition(b, p + Vec2{500, 0});
            } else if (kind < 35) {
                world.movePosition(b, p + Vec2{rng.grid(-40, 40), rng.grid(-40, 40)});
            } else if (kind < 37) {
                for (ColliderId c : own[i]) world.setColliderEnabled(c, !world.colliderEnabled(c));
            } else {
                world.setBodyType(b, world.bodyType(b) == BodyType::Static ? BodyType::Kinematic : BodyType::Static);
            }
            // Keep the crowd on the floor's grid area.
            Vec2 q = world.bodyPosition(b);
            if (q.x < 1 || q.x > 23 || q.y < 0.25f || q.y > 4) {
                if (q.x < 400) world.setBodyPosition(b, {rng.grid(64, 64 + 512), rng.grid(16, 200)});
            }
        }
        for (auto it = away.begin(); it != away.end();) {
            if (it->back == s) {
                world.setBodyPosition(it->body, it->to);
                it = away.erase(it);
            } else {
                ++it;
            }
        }
    }

    struct Away {
        BodyId body;
        Vec2 to;
        int back;
    };

    PhysicsWorld world;
    Lcg rng{99};
    std::vector<ColliderId> colliders;
    std::vector<BodyId> bodies;
    std::vector<std::vector<ColliderId>> own;
    std::vector<Away> away;
};

TEST_F(BroadPhase, PairsOfACrowdInChurnAreExactlyTheTouchingOnes) {
    build(48, 512);
    std::size_t touching = 0;
    for (int s = 0; s < 400; ++s) {
        churn(s);
        world.step(kDt);
        PairSet want = measured();
        ASSERT_EQ(reported(), want) << "step " << s;
        touching += want.size();
    }
    EXPECT_GT(touching, 400u * 4u) << "the crowd did touch";
}

// Bodies that only creep stay inside their padded boxes for many steps, so their searches
// come from the neighbour lists nearly all the time; the pairs must still be exact.
TEST_F(BroadPhase, CreepingBodiesPairExactlyFromTheirLists) {
    build(40, 768);
    for (BodyId b : bodies) world.setVelocity(b, {static_cast<float>(rng.below(3) - 1), static_cast<float>(rng.below(3) - 1)});
    for (int s = 0; s < 300; ++s) {
        if (s % 50 == 0) {
            for (BodyId b : bodies) world.setVelocity(b, world.velocity(b) * -1.0f);
        }
        world.step(kDt);
        ASSERT_EQ(reported(), measured()) << "step " << s;
    }
}

}  // namespace
}  // namespace bm::physics
