// Our physics world against Box2D 2.4 on one generated level, built identically for both:
// 20,000 static tiles (a two-row floor, platforms and ramps), 2,000 trigger areas and 500
// moving bodies (250 kinematic walkers pacing along the floor, 250 dynamic loot pieces of
// which a quarter is thrown again every two seconds).
//
//   Raycast/*  1,000 closest-hit rays of length 20 (triggers ignored)
//   Sweep/*    every moving body's shape swept 1 unit, nearest 16 hits kept
//              (Box2D: b2World::QueryAABB over the swept box, then b2ShapeCast per candidate)
//   Step/*     one fixed step of 0.02 s with its trigger and contact reports
//
// Box2D's sleeping is off because our world never sleeps: both do the same bodies' work at
// every step. Build Release and run bench/physics/bench_physics (see docs/performance.md).
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/physics/physics_world.h"

namespace {

using bm::Vec2;
namespace phys = bm::physics;

constexpr float kStep = 0.02f;
constexpr int kRethrowPeriod = 100;  // steps
constexpr float kSweepDistance = 1.0f;
constexpr float kRayLength = 20.0f;

// A small deterministic generator, so both worlds get the same level on every machine.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    float uniform(float low, float high) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
        return low + (high - low) * unit;
    }
    int integer(int low, int high) {
        return std::min(high - 1, static_cast<int>(uniform(static_cast<float>(low), static_cast<float>(high))));
    }

private:
    uint64_t state_;
};

struct Mover {
    Vec2 position;
    Vec2 velocity;
    bool kinematic = false;
    bool circle = false;
    Vec2 sweepDirection;
};

struct Ray {
    Vec2 origin;
    Vec2 direction;
};

struct LevelDescription {
    std::vector<Vec2> tiles;                 // centres of 1 x 1 solid tiles
    std::vector<std::array<Vec2, 3>> ramps;  // solid triangles
    std::vector<Vec2> triggers;              // centres of 2 x 2 trigger areas
    std::vector<Mover> movers;
    std::vector<Ray> rays;
};

LevelDescription makeLevel() {
    constexpr int kWidth = 2000;
    constexpr int kHeight = 48;
    constexpr std::size_t kStatics = 20000;
    LevelDescription level;
    Lcg rng(20240601);
    std::vector<bool> used(static_cast<std::size_t>(kWidth * kHeight), false);
    auto addTile = [&](int x, int y) {
        std::size_t cell = static_cast<std::size_t>(y * kWidth + x);
        if (used[cell]) return;
        used[cell] = true;
        level.tiles.push_back({static_cast<float>(x) + 0.5f, static_cast<float>(y) - 1.5f});
    };
    for (int x = 0; x < kWidth; ++x) {
        addTile(x, 0);  // centre y -1.5
        addTile(x, 1);  // centre y -0.5: the floor's top is y = 0
    }
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(rng.integer(0, kWidth - 3));
        level.ramps.push_back({Vec2{x, 0}, Vec2{x + 2, 0}, Vec2{x + 2, 1.5f}});
    }
    while (level.tiles.size() + level.ramps.size() < kStatics) {
        int x0 = rng.integer(0, kWidth - 12);
        int y = rng.integer(6, kHeight);
        int length = rng.integer(3, 13);
        for (int x = x0; x < x0 + length && level.tiles.size() + level.ramps.size() < kStatics; ++x) addTile(x, y);
    }
    for (int i = 0; i < 2000; ++i) level.triggers.push_back({rng.uniform(1, kWidth - 1), rng.uniform(1, 12)});
    for (int i = 0; i < 250; ++i) {
        float angle = rng.uniform(0, 6.2831853f);
        level.movers.push_back({{4.0f + 8.0f * static_cast<float>(i), 0.51f},
                                {i % 2 ? 2.0f : -2.0f, 0},
                                true,
                                false,
                                {std::cos(angle), std::sin(angle)}});
    }
    for (int i = 0; i < 250; ++i) {
        float angle = rng.uniform(0, 6.2831853f);
        level.movers.push_back({{8.0f * static_cast<float>(i), rng.uniform(2, 10)},
                                {rng.uniform(-3, 3), rng.uniform(2, 6)},
                                false,
                                i % 2 == 1,
                                {std::cos(angle), std::sin(angle)}});
    }
    for (int i = 0; i < 1000; ++i) {
        float angle = rng.uniform(0, 6.2831853f);
        level.rays.push_back({{rng.uniform(0, kWidth), rng.uniform(0.5f, 40)}, {std::cos(angle), std::sin(angle)}});
    }
    return level;
}

// Every kRethrowPeriod steps the walkers turn round and a quarter of the loot is thrown again
// from where it started, so the level keeps moving for as long as the benchmark runs.
template <class SetVelocity, class Rethrow>
void script(const LevelDescription& level, int step, SetVelocity&& setVelocity, Rethrow&& rethrow) {
    if (step % kRethrowPeriod != 0) return;
    int round = step / kRethrowPeriod;
    for (std::size_t i = 0; i < level.movers.size(); ++i) {
        const Mover& m = level.movers[i];
        if (m.kinematic) {
            setVelocity(i, round % 2 ? m.velocity * -1.0f : m.velocity);
        } else if (static_cast<int>(i % 4) == round % 4) {
            rethrow(i, m.position, m.velocity);
        }
    }
}

class OursLevel {
public:
    explicit OursLevel(const LevelDescription& level) : level_(level) {
        world_.reserve(level.movers.size(),
                       level.tiles.size() + level.ramps.size() + level.triggers.size() + level.movers.size());
        for (Vec2 c : level.tiles)
            world_.setColliderPose(world_.createCollider({}, phys::ShapeDef::box({1, 1})), phys::Pose{c});
        for (const auto& ramp : level.ramps) world_.createCollider({}, phys::ShapeDef::polygon(ramp));
        phys::ShapeDef zone = phys::ShapeDef::box({2, 2});
        zone.isTrigger = true;
        for (Vec2 c : level.triggers) world_.setColliderPose(world_.createCollider({}, zone), phys::Pose{c});
        for (const Mover& m : level.movers) {
            phys::BodyDef def;
            def.type = m.kinematic ? phys::BodyType::Kinematic : phys::BodyType::Dynamic;
            def.position = m.position;
            def.velocity = m.velocity;
            def.bounciness = 0.3f;
            def.friction = 0.4f;
            phys::BodyId body = world_.createBody(def);
            world_.createCollider(
                body, m.kinematic ? phys::ShapeDef::box({1, 1})
                                  : (m.circle ? phys::ShapeDef::circle(0.2f) : phys::ShapeDef::box({0.4f, 0.4f})));
            bodies_.push_back(body);
        }
    }

    std::size_t step() {
        script(
            level_, steps_++, [&](std::size_t i, Vec2 v) { world_.setVelocity(bodies_[i], v); },
            [&](std::size_t i, Vec2 p, Vec2 v) {
                world_.setBodyPosition(bodies_[i], p);
                world_.setVelocity(bodies_[i], v);
            });
        world_.step(kStep);
        return world_.triggerEvents().size() + world_.contactEvents().size();
    }

    int raycasts() const {
        int hits = 0;
        phys::RayHit hit;
        for (const Ray& r : level_.rays) hits += world_.raycast(r.origin, r.direction, kRayLength, {}, hit) ? 1 : 0;
        return hits;
    }

    std::size_t sweeps() const {
        std::array<phys::CastHit, 16> hits{};
        std::size_t total = 0;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            total += world_.sweep(bodies_[i], level_.movers[i].sweepDirection, kSweepDistance, {}, hits);
        }
        return total;
    }

private:
    const LevelDescription& level_;
    phys::PhysicsWorld world_;
    std::vector<phys::BodyId> bodies_;
    int steps_ = 0;
};

class Box2dLevel {
public:
    explicit Box2dLevel(const LevelDescription& level) : level_(level), world_(b2Vec2(0.0f, -9.81f)) {
        world_.SetAllowSleeping(false);
        world_.SetContactListener(&listener_);
        listener_.events.reserve(1 << 14);
        b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        for (Vec2 c : level.tiles) {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f, b2Vec2(c.x, c.y), 0.0f);
            ground->CreateFixture(&box, 0.0f);
        }
        for (const auto& ramp : level.ramps) {
            b2Vec2 points[3] = {{ramp[0].x, ramp[0].y}, {ramp[1].x, ramp[1].y}, {ramp[2].x, ramp[2].y}};
            b2PolygonShape shape;
            shape.Set(points, 3);
            ground->CreateFixture(&shape, 0.0f);
        }
        for (Vec2 c : level.triggers) {
            b2PolygonShape box;
            box.SetAsBox(1.0f, 1.0f, b2Vec2(c.x, c.y), 0.0f);
            b2FixtureDef def;
            def.shape = &box;
            def.isSensor = true;
            ground->CreateFixture(&def);
        }
        for (const Mover& m : level.movers) {
            b2BodyDef def;
            def.type = m.kinematic ? b2_kinematicBody : b2_dynamicBody;
            def.position.Set(m.position.x, m.position.y);
            def.linearVelocity.Set(m.velocity.x, m.velocity.y);
            def.fixedRotation = true;  // ours translates only
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fixture;
            if (m.kinematic) {
                box.SetAsBox(0.5f, 0.5f);
                fixture.shape = &box;
            } else if (m.circle) {
                circle.m_radius = 0.2f;
                fixture.shape = &circle;
            } else {
                box.SetAsBox(0.2f, 0.2f);
                fixture.shape = &box;
            }
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            fixture.restitution = 0.3f;
            body->CreateFixture(&fixture);
            bodies_.push_back(body);
        }
    }

    std::size_t step() {
        script(
            level_, steps_++, [&](std::size_t i, Vec2 v) { bodies_[i]->SetLinearVelocity(b2Vec2(v.x, v.y)); },
            [&](std::size_t i, Vec2 p, Vec2 v) {
                bodies_[i]->SetTransform(b2Vec2(p.x, p.y), 0.0f);
                bodies_[i]->SetLinearVelocity(b2Vec2(v.x, v.y));
            });
        listener_.events.clear();
        world_.Step(kStep, 8, 3);
        return listener_.events.size();
    }

    int raycasts() {
        int hits = 0;
        for (const Ray& r : level_.rays) {
            ClosestRay callback;
            b2Vec2 from(r.origin.x, r.origin.y);
            b2Vec2 to(r.origin.x + r.direction.x * kRayLength, r.origin.y + r.direction.y * kRayLength);
            world_.RayCast(&callback, from, to);
            hits += callback.fixture ? 1 : 0;
        }
        return hits;
    }

    std::size_t sweeps() {
        std::size_t total = 0;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* body = bodies_[i];
            b2Fixture* fixture = body->GetFixtureList();
            Vec2 d = level_.movers[i].sweepDirection * kSweepDistance;
            SweepQuery query;
            query.self = body;
            query.shape = fixture->GetShape();
            query.transform = body->GetTransform();
            query.translation.Set(d.x, d.y);
            b2AABB box;
            query.shape->ComputeAABB(&box, query.transform, 0);
            query.swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + query.translation);
            query.swept.upperBound = b2Max(box.upperBound, box.upperBound + query.translation);
            world_.QueryAABB(&query, query.swept);
            total += static_cast<std::size_t>(query.count);
        }
        return total;
    }

private:
    struct Event {
        bool begin;
        b2Fixture* a;
        b2Fixture* b;
    };

    struct Listener : b2ContactListener {
        void BeginContact(b2Contact* contact) override {
            events.push_back({true, contact->GetFixtureA(), contact->GetFixtureB()});
        }
        void EndContact(b2Contact* contact) override {
            events.push_back({false, contact->GetFixtureA(), contact->GetFixtureB()});
        }
        std::vector<Event> events;
    };

    struct ClosestRay : b2RayCastCallback {
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            if (f->IsSensor()) return -1.0f;
            fixture = f;
            point = p;
            normal = n;
            return fraction;
        }
        b2Fixture* fixture = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
    };

    // Keeps the nearest 16 casts, as our sweep does.
    struct SweepQuery : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() == self || f->IsSensor()) return true;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
            if (!b2TestOverlap(box, swept)) return true;
            b2ShapeCastInput input;
            input.proxyA.Set(f->GetShape(), 0);
            input.proxyB.Set(shape, 0);
            input.transformA = f->GetBody()->GetTransform();
            input.transformB = transform;
            input.translationB = translation;
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) return true;
            if (count == 16 && output.lambda >= hits[15].lambda) return true;
            int at = count < 16 ? count++ : 15;
            while (at > 0 && hits[static_cast<std::size_t>(at - 1)].lambda > output.lambda) {
                hits[static_cast<std::size_t>(at)] = hits[static_cast<std::size_t>(at - 1)];
                --at;
            }
            hits[static_cast<std::size_t>(at)] = {f, output.lambda, output.normal};
            return true;
        }
        struct Hit {
            b2Fixture* fixture;
            float lambda;
            b2Vec2 normal;
        };
        const b2Body* self = nullptr;
        const b2Shape* shape = nullptr;
        b2Transform transform;
        b2Vec2 translation;
        b2AABB swept;
        std::array<Hit, 16> hits{};
        int count = 0;
    };

    const LevelDescription& level_;
    b2World world_;
    Listener listener_;
    std::vector<b2Body*> bodies_;
    int steps_ = 0;
};

template <class Level>
void registerRaycast(const char* side, Level& level, std::size_t rayCount) {
    benchmark::RegisterBenchmark((std::string("Raycast/") + side).c_str(), [&level, rayCount](benchmark::State& state) {
        int hits = 0;
        for (auto _ : state) {
            hits = level.raycasts();
            benchmark::DoNotOptimize(hits);
        }
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rayCount));
        state.counters["hits"] = hits;
    });
}

template <class Level>
void registerSweep(const char* side, Level& level, std::size_t moverCount) {
    benchmark::RegisterBenchmark((std::string("Sweep/") + side).c_str(), [&level, moverCount](benchmark::State& state) {
        std::size_t hits = 0;
        for (auto _ : state) {
            hits = level.sweeps();
            benchmark::DoNotOptimize(hits);
        }
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * moverCount));
        state.counters["hits"] = static_cast<double>(hits);
    });
}

template <class Level>
void registerStep(const char* side, Level& level) {
    benchmark::RegisterBenchmark((std::string("Step/") + side).c_str(), [&level](benchmark::State& state) {
        double events = 0;
        for (auto _ : state) {
            std::size_t n = level.step();
            benchmark::DoNotOptimize(n);
            events += static_cast<double>(n);
        }
        state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
    });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const LevelDescription level = makeLevel();
    OursLevel ours(level);
    Box2dLevel box2d(level);
    // Let the loot spread and land before the queries are measured.
    for (int i = 0; i < 50; ++i) {
        ours.step();
        box2d.step();
    }
    registerRaycast("ours", ours, level.rays.size());
    registerRaycast("box2d", box2d, level.rays.size());
    registerSweep("ours", ours, level.movers.size());
    registerSweep("box2d", box2d, level.movers.size());
    registerStep("ours", ours);
    registerStep("box2d", box2d);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
