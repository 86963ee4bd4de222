// Our physics world against Box2D 2.4 on one generated level, built identically for both:
// 20,000 static tiles (a two-row floor, platforms and ramps), 2,000 trigger areas and 500
// moving bodies (250 kinematic walkers pacing along the floor, 250 dynamic loot pieces of
// which a quarter is thrown again every two seconds).
//
//   Raycast/*           1,000 closest-hit rays of length 20 from points outside every solid
//                       (triggers ignored)
//   Sweep/*             every moving body's shape swept 1 unit, nearest 16 hits kept
//                       (Box2D: b2World::QueryAABB over the swept box, then b2ShapeCast per candidate)
//   Step/*              one fixed step of 0.02 s with its trigger and contact reports; Box2D as it
//                       comes: continuous collision on, sleeping allowed
//   StepNoContinuous/*  the same with Box2D's continuous collision off (sleeping allowed)
//   StepScaling/ours/N  our step on the level with N static tiles (5,000 in the play area, the rest
//                       far above it): what the level's size costs
//
// Fair by construction: the queries run on one warmed-up pair of worlds whose moving bodies
// are then put in the same places on both sides; every step benchmark builds its worlds
// afresh for each repetition and runs the same warm-up and the same fixed number of steps on
// both sides. Before anything is timed the program checks that both worlds answer the rays
// and sweeps alike, and exits with status 1 naming the disagreements when they do not;
// --self-check runs only that check (a test runs it). See docs/performance.md.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/physics/narrow_phase.h"
#include "core/physics/physics_world.h"
#include "core/physics/world_shape.h"

namespace {

using bm::Vec2;
namespace phys = bm::physics;

constexpr float kStep = 0.02f;
constexpr int kRethrowPeriod = 100;  // steps
constexpr float kSweepDistance = 1.0f;
constexpr float kRayLength = 20.0f;
constexpr std::size_t kStatics = 20000;
constexpr std::size_t kScalingPlayArea = 5000;
constexpr std::size_t kRayCount = 1000;
constexpr int kWarmUpSteps = 50;
// Measured steps per repetition: five rethrow periods.
constexpr int kMeasuredSteps = 500;
constexpr int kWidth = 2000;
// Platforms lie at heights 6 to 48; tiles beyond a level's first 5,000 (StepScaling) fill rows
// from kRockBase up, out of every body's reach.
constexpr int kPlatformTop = 48;
constexpr int kRockBase = 64;
constexpr int kSweepHitCap = 16;

// Box2D rounds every polygon by b2_polygonRadius (0.01) and treats shapes closer than its
// linear slop as touching; a collider that only one side reports must lie within this of the
// swept path (world units).
constexpr float kBox2dSkin = 2.0f * b2_polygonRadius + b2_linearSlop;
// Rays: both sides measure the same exact geometry; Box2D in float.
constexpr float kRayTolerance = 1e-3f;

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

// Every collider of the level has an item number, the same on both sides (user data + 1):
// tiles first, then ramps, triggers and movers.
struct LevelDescription {
    int height = 0;
    std::vector<bool> used;                  // tile cells, kWidth per row
    std::vector<Vec2> tiles;                 // centres of 1 x 1 solid tiles
    std::vector<std::array<Vec2, 3>> ramps;  // solid triangles
    std::vector<Vec2> triggers;              // centres of 2 x 2 trigger areas
    std::vector<Mover> movers;
    std::vector<Ray> rays;

    std::size_t firstRamp() const { return tiles.size(); }
    std::size_t firstTrigger() const { return tiles.size() + ramps.size(); }
    std::size_t firstMover() const { return firstTrigger() + triggers.size(); }
    std::string describe(std::size_t item) const {
        char text[96];
        if (item < firstRamp()) {
            std::snprintf(text, sizeof text, "tile %zu at (%g, %g)", item, tiles[item].x, tiles[item].y);
        } else if (item < firstTrigger()) {
            std::snprintf(text, sizeof text, "ramp %zu", item - firstRamp());
        } else if (item < firstMover()) {
            std::snprintf(text, sizeof text, "trigger %zu", item - firstTrigger());
        } else {
            std::size_t m = item - firstMover();
            std::snprintf(text, sizeof text, "%s %zu", movers[m].kinematic ? "walker" : "loot", m);
        }
        return text;
    }
    // Inside a static solid, boundary included.
    bool insideStatic(Vec2 p) const {
        int x = static_cast<int>(std::floor(p.x));
        // The tile whose centre is at y - 1.5 covers [y - 2, y - 1].
        int row = static_cast<int>(std::floor(p.y)) + 2;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                int cx = x + dx;
                int cy = row + dy;
                if (cx < 0 || cx >= kWidth || cy < 0 || cy >= height) continue;
                if (!used[static_cast<std::size_t>(cy * kWidth + cx)]) continue;
                float left = static_cast<float>(cx);
                float bottom = static_cast<float>(cy) - 2.0f;
                if (p.x >= left && p.x <= left + 1 && p.y >= bottom && p.y <= bottom + 1) return true;
            }
        }
        for (const auto& r : ramps) {
            // (x, 0), (x + 2, 0), (x + 2, 1.5): below the hypotenuse and within the box.
            if (p.x < r[0].x || p.x > r[1].x || p.y < 0.0f || p.y > 1.5f) continue;
            if (p.y <= (p.x - r[0].x) * 0.75f) return true;
        }
        return false;
    }
};

// `statics` static colliders, of which the first `playArea` (floor, ramps, platforms) lie
// where the bodies move and the rest in solid rows far above them.
LevelDescription makeLevel(std::size_t statics, std::size_t playArea) {
    std::size_t rockRows = statics > playArea ? (statics - playArea + kWidth - 1) / kWidth : 0;
    LevelDescription level;
    level.height = static_cast<int>(kRockBase + rockRows + 3);
    Lcg rng(20240601);
    level.used.assign(static_cast<std::size_t>(kWidth * level.height), false);
    auto addTile = [&](int x, int y) {
        std::size_t cell = static_cast<std::size_t>(y * kWidth + x);
        if (level.used[cell]) return;
        level.used[cell] = true;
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
    while (level.tiles.size() + level.ramps.size() < playArea) {
        int x0 = rng.integer(0, kWidth - 12);
        int y = rng.integer(6, kPlatformTop);
        int length = rng.integer(3, 13);
        for (int x = x0; x < x0 + length && level.tiles.size() + level.ramps.size() < playArea; ++x) addTile(x, y);
    }
    for (int y = kRockBase; level.tiles.size() + level.ramps.size() < statics; ++y)
        for (int x = 0; x < kWidth && level.tiles.size() + level.ramps.size() < statics; ++x) addTile(x, y);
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
    // Rays start outside every static solid; the query check moves those that start inside a
    // moving body.
    while (level.rays.size() < kRayCount) {
        Vec2 origin{rng.uniform(0, kWidth), rng.uniform(0.5f, 40)};
        float angle = rng.uniform(0, 6.2831853f);
        if (!level.insideStatic(origin)) level.rays.push_back({origin, {std::cos(angle), std::sin(angle)}});
    }
    return level;
}

void* userOf(std::size_t item) { return reinterpret_cast<void*>(static_cast<uintptr_t>(item + 1)); }
std::size_t itemOf(const void* user) { return static_cast<std::size_t>(reinterpret_cast<uintptr_t>(user)) - 1; }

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

// One answer of a query, in level terms.
struct Answer {
    bool hit = false;
    std::size_t item = 0;
    float distance = 0.0f;
    Vec2 normal{};
};

class OursLevel {
public:
    explicit OursLevel(const LevelDescription& level) : level_(level) {
        world_.reserve(level.movers.size(),
                       level.tiles.size() + level.ramps.size() + level.triggers.size() + level.movers.size());
        std::size_t item = 0;
        for (Vec2 c : level.tiles)
            world_.setColliderPose(world_.createCollider({}, phys::ShapeDef::box({1, 1}), 0, userOf(item++)),
                                   phys::Pose{c});
        for (const auto& ramp : level.ramps) world_.createCollider({}, phys::ShapeDef::polygon(ramp), 0, userOf(item++));
        phys::ShapeDef zone = phys::ShapeDef::box({2, 2});
        zone.isTrigger = true;
        for (Vec2 c : level.triggers) world_.setColliderPose(world_.createCollider({}, zone, 0, userOf(item++)), phys::Pose{c});
        for (const Mover& m : level.movers) {
            phys::BodyDef def;
            def.type = m.kinematic ? phys::BodyType::Kinematic : phys::BodyType::Dynamic;
            def.position = m.position;
            def.velocity = m.velocity;
            def.bounciness = 0.3f;
            def.friction = 0.4f;
            phys::BodyId body = world_.createBody(def);
            world_.createCollider(body, shapeOf(m), 0, userOf(item++));
            bodies_.push_back(body);
        }
    }

    static phys::ShapeDef shapeOf(const Mover& m) {
        return m.kinematic ? phys::ShapeDef::box({1, 1})
                           : (m.circle ? phys::ShapeDef::circle(0.2f) : phys::ShapeDef::box({0.4f, 0.4f}));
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

    int raycasts(const std::vector<Ray>& rays) const {
        int hits = 0;
        phys::RayHit hit;
        for (const Ray& r : rays) hits += world_.raycast(r.origin, r.direction, kRayLength, {}, hit) ? 1 : 0;
        return hits;
    }

    std::size_t sweeps() const {
        std::array<phys::CastHit, kSweepHitCap> hits{};
        std::size_t total = 0;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            total += world_.sweep(bodies_[i], level_.movers[i].sweepDirection, kSweepDistance, {}, hits);
        }
        return total;
    }

    Answer ray(const Ray& r) const {
        phys::RayHit hit;
        if (!world_.raycast(r.origin, r.direction, kRayLength, {}, hit)) return {};
        return {true, itemOf(world_.user(hit.collider)), hit.distance, hit.normal};
    }

    std::vector<Answer> sweep(std::size_t mover) const {
        std::array<phys::CastHit, kSweepHitCap> hits{};
        std::size_t n = world_.sweep(bodies_[mover], level_.movers[mover].sweepDirection, kSweepDistance, {}, hits);
        std::vector<Answer> out;
        for (std::size_t k = 0; k < n; ++k) out.push_back({true, itemOf(world_.user(hits[k].collider)), hits[k].distance, hits[k].normal});
        return out;
    }

    bool insideSolid(Vec2 p) const {
        std::array<phys::ColliderId, 1> found{};
        return world_.overlapPoint(p, {}, found) > 0;
    }

    // Would the mover's shape, grown by `margin`, meet the item during its sweep? (Box2D's
    // rounded shapes reach that much farther.)
    bool grazes(std::size_t mover, std::size_t item, float margin) const {
        const Mover& m = level_.movers[mover];
        phys::ShapeDef grown = m.kinematic ? phys::ShapeDef::box({1 + 2 * margin, 1 + 2 * margin})
                                           : (m.circle ? phys::ShapeDef::circle(0.2f + margin)
                                                       : phys::ShapeDef::box({0.4f + 2 * margin, 0.4f + 2 * margin}));
        phys::WorldShape moving = phys::WorldShape::make(grown, phys::Pose{world_.bodyPosition(bodies_[mover])});
        phys::ColliderId target = colliderOf(item);
        phys::WorldShape fixed = phys::WorldShape::make(world_.colliderShape(target), world_.colliderPose(target));
        return phys::castShape(moving, fixed, m.sweepDirection.normalized(), kSweepDistance).hit;
    }

    Vec2 position(std::size_t mover) const { return world_.bodyPosition(bodies_[mover]); }
    Vec2 velocity(std::size_t mover) const { return world_.velocity(bodies_[mover]); }

private:
    phys::ColliderId colliderOf(std::size_t item) const {
        // Colliders were created in item order into fresh slots.
        return {static_cast<uint32_t>(item), 0};
    }

    const LevelDescription& level_;
    phys::PhysicsWorld world_;
    std::vector<phys::BodyId> bodies_;
    int steps_ = 0;
};

class Box2dLevel {
public:
    Box2dLevel(const LevelDescription& level, bool continuous) : level_(level), world_(b2Vec2(0.0f, -9.81f)) {
        world_.SetAllowSleeping(true);
        world_.SetContinuousPhysics(continuous);
        world_.SetContactListener(&listener_);
        listener_.events.reserve(1 << 14);
        b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        std::size_t item = 0;
        auto addStatic = [&](const b2Shape& shape, bool sensor) {
            b2FixtureDef def;
            def.shape = &shape;
            def.isSensor = sensor;
            def.userData.pointer = item++ + 1;
            ground->CreateFixture(&def);
        };
        for (Vec2 c : level.tiles) {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f, b2Vec2(c.x, c.y), 0.0f);
            addStatic(box, false);
        }
        for (const auto& ramp : level.ramps) {
            b2Vec2 points[3] = {{ramp[0].x, ramp[0].y}, {ramp[1].x, ramp[1].y}, {ramp[2].x, ramp[2].y}};
            b2PolygonShape shape;
            shape.Set(points, 3);
            addStatic(shape, false);
        }
        for (Vec2 c : level.triggers) {
            b2PolygonShape box;
            box.SetAsBox(1.0f, 1.0f, b2Vec2(c.x, c.y), 0.0f);
            addStatic(box, true);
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
            fixture.userData.pointer = item++ + 1;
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

    int raycasts(const std::vector<Ray>& rays) {
        int hits = 0;
        for (const Ray& r : rays) {
            ClosestRay callback;
            cast(r, callback);
            hits += callback.fixture ? 1 : 0;
        }
        return hits;
    }

    std::size_t sweeps() {
        std::size_t total = 0;
        for (std::size_t i = 0; i < bodies_.size(); ++i) total += static_cast<std::size_t>(sweepQuery(i).count);
        return total;
    }

    Answer ray(const Ray& r) {
        ClosestRay callback;
        cast(r, callback);
        if (!callback.fixture) return {};
        return {true, callback.fixture->GetUserData().pointer - 1, callback.fraction * kRayLength,
                {callback.normal.x, callback.normal.y}};
    }

    std::vector<Answer> sweep(std::size_t mover) {
        SweepQuery query = sweepQuery(mover);
        std::vector<Answer> out;
        for (int k = 0; k < query.count; ++k) {
            const auto& h = query.hits[static_cast<std::size_t>(k)];
            out.push_back({true, h.fixture->GetUserData().pointer - 1, h.lambda * kSweepDistance, {h.normal.x, h.normal.y}});
        }
        return out;
    }

    bool insideSolid(Vec2 p) {
        PointQuery query;
        query.point.Set(p.x, p.y);
        world_.QueryAABB(&query, b2AABB{query.point, query.point});
        return query.inside;
    }

    // Puts a mover where the other world has it, so both answer queries on the same geometry.
    void place(std::size_t mover, Vec2 position, Vec2 velocity) {
        bodies_[mover]->SetTransform(b2Vec2(position.x, position.y), 0.0f);
        bodies_[mover]->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
    Vec2 position(std::size_t mover) const {
        b2Vec2 p = bodies_[mover]->GetPosition();
        return {p.x, p.y};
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
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float f0) override {
            if (f->IsSensor()) return -1.0f;
            fixture = f;
            point = p;
            normal = n;
            fraction = f0;
            return f0;
        }
        b2Fixture* fixture = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction = 1.0f;
    };

    struct PointQuery : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->IsSensor() || !f->TestPoint(point)) return true;
            inside = true;
            return false;
        }
        b2Vec2 point;
        bool inside = false;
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
            if (count == kSweepHitCap && output.lambda >= hits[kSweepHitCap - 1].lambda) return true;
            int at = count < kSweepHitCap ? count++ : kSweepHitCap - 1;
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
        std::array<Hit, kSweepHitCap> hits{};
        int count = 0;
    };

    void cast(const Ray& r, ClosestRay& callback) {
        b2Vec2 from(r.origin.x, r.origin.y);
        b2Vec2 to(r.origin.x + r.direction.x * kRayLength, r.origin.y + r.direction.y * kRayLength);
        world_.RayCast(&callback, from, to);
    }

    SweepQuery sweepQuery(std::size_t mover) {
        b2Body* body = bodies_[mover];
        b2Fixture* fixture = body->GetFixtureList();
        Vec2 d = level_.movers[mover].sweepDirection * kSweepDistance;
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
        return query;
    }

    const LevelDescription& level_;
    b2World world_;
    Listener listener_;
    std::vector<b2Body*> bodies_;
    int steps_ = 0;
};

// The worlds the query benchmarks use: warmed up, then with every moving body in the same
// place on both sides, and rays that start outside every solid of both.
struct QueryWorlds {
    explicit QueryWorlds(const LevelDescription& level) : level(level), ours(level), box2d(level, true) {
        for (int i = 0; i < kWarmUpSteps; ++i) {
            ours.step();
            box2d.step();
        }
        for (std::size_t m = 0; m < level.movers.size(); ++m) box2d.place(m, ours.position(m), ours.velocity(m));
        Lcg rng(99);
        for (Ray r : level.rays) {
            while (level.insideStatic(r.origin) || ours.insideSolid(r.origin) || box2d.insideSolid(r.origin))
                r.origin = {rng.uniform(0, kWidth), rng.uniform(0.5f, 40)};
            rays.push_back(r);
        }
    }
    const LevelDescription& level;
    OursLevel ours;
    Box2dLevel box2d;
    std::vector<Ray> rays;
};

// Checks that both worlds give the same answers; prints each disagreement and a summary, and
// returns whether they agree.
bool answersAgree(QueryWorlds& w) {
    const LevelDescription& level = w.level;
    int failures = 0;
    auto fail = [&](const std::string& what) {
        if (++failures <= 20) std::fprintf(stderr, "bench_physics: %s\n", what.c_str());
    };
    char text[256];

    // Kinematic walkers move the same way on both sides: the warm-up was the same level.
    for (std::size_t m = 0; m < level.movers.size(); ++m) {
        if (!level.movers[m].kinematic) continue;
        Vec2 a = w.ours.position(m);
        Vec2 b = w.box2d.position(m);
        if (std::fabs(a.x - b.x) > 1e-3f || std::fabs(a.y - b.y) > 1e-3f) {
            std::snprintf(text, sizeof text, "walker %zu is at (%g, %g) in ours and (%g, %g) in Box2D after the warm-up",
                          m, a.x, a.y, b.x, b.y);
            fail(text);
        }
    }

    int rayHits = 0;
    int ties = 0;
    for (std::size_t i = 0; i < w.rays.size(); ++i) {
        const Ray& r = w.rays[i];
        Answer a = w.ours.ray(r);
        Answer b = w.box2d.ray(r);
        rayHits += a.hit ? 1 : 0;
        bool agree = a.hit == b.hit && (!a.hit || std::fabs(a.distance - b.distance) <= kRayTolerance);
        if (agree && a.hit && a.item != b.item) ++ties;  // two colliders met at the same distance
        if (!agree) {
            std::snprintf(text, sizeof text, "ray %zu from (%g, %g) dir (%g, %g): ours %s %s at %g, Box2D %s %s at %g", i,
                          r.origin.x, r.origin.y, r.direction.x, r.direction.y, a.hit ? "hits" : "misses",
                          a.hit ? level.describe(a.item).c_str() : "", a.distance, b.hit ? "hits" : "misses",
                          b.hit ? level.describe(b.item).c_str() : "", b.distance);
            fail(text);
        }
    }

    int sweepHits = 0;
    int grazes = 0;
    int capped = 0;
    for (std::size_t m = 0; m < level.movers.size(); ++m) {
        std::vector<Answer> a = w.ours.sweep(m);
        std::vector<Answer> b = w.box2d.sweep(m);
        sweepHits += static_cast<int>(a.size());
        if (a.size() == kSweepHitCap || b.size() == kSweepHitCap) {
            ++capped;  // the nearest 16 of more: the two cuts may fall differently
            continue;
        }
        auto find = [](const std::vector<Answer>& list, std::size_t item) {
            return std::find_if(list.begin(), list.end(), [&](const Answer& x) { return x.item == item; });
        };
        for (const Answer& h : a) {
            auto other = find(b, h.item);
            if (other != b.end()) {
                // Box2D stops its rounded shapes short by up to its skin, measured along the
                // surface normal: along a sweep that meets the surface at a slant, farther.
                float slant = std::fabs(level.movers[m].sweepDirection.dot(h.normal));
                if (std::fabs(other->distance - h.distance) * slant > kBox2dSkin + 1e-3f) {
                    std::snprintf(text, sizeof text, "sweep of mover %zu meets %s at %g in ours and %g in Box2D", m,
                                  level.describe(h.item).c_str(), h.distance, other->distance);
                    fail(text);
                }
            } else if (w.ours.grazes(m, h.item, kBox2dSkin)) {
                ++grazes;  // Box2D counts it as touching already, and reports no hit
            } else {
                std::snprintf(text, sizeof text, "sweep of mover %zu meets %s at %g in ours, not in Box2D", m,
                              level.describe(h.item).c_str(), h.distance);
                fail(text);
            }
        }
        for (const Answer& h : b) {
            if (find(a, h.item) != a.end()) continue;
            if (w.ours.grazes(m, h.item, kBox2dSkin)) {
                ++grazes;  // within Box2D's rounding of the path, outside ours
            } else {
                std::snprintf(text, sizeof text, "sweep of mover %zu meets %s at %g in Box2D, not in ours", m,
                              level.describe(h.item).c_str(), h.distance);
                fail(text);
            }
        }
    }
    if (failures > 0) {
        std::fprintf(stderr, "bench_physics: the two worlds disagree (%d differences); nothing was timed\n", failures);
        return false;
    }
    std::printf("self-check: both worlds agree: %d of %zu rays hit (%d at a tie of two colliders), %d sweep hits "
                "(%d only one side reports, all within Box2D's %.3f skin; %d sweeps at the %d-hit cap)\n",
                rayHits, w.rays.size(), ties, sweepHits, grazes, kBox2dSkin, capped, kSweepHitCap);
    return true;
}

template <class Level>
void registerRaycast(const char* side, Level& level, const std::vector<Ray>& rays) {
    benchmark::RegisterBenchmark((std::string("Raycast/") + side).c_str(), [&level, &rays](benchmark::State& state) {
        int hits = 0;
        for (auto _ : state) {
            hits = level.raycasts(rays);
            benchmark::DoNotOptimize(hits);
        }
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * static_cast<int64_t>(rays.size())));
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
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * static_cast<int64_t>(moverCount)));
        state.counters["hits"] = static_cast<double>(hits);
    });
}

// Each repetition builds its world afresh (untimed), runs the warm-up and then times exactly
// kMeasuredSteps steps, so both sides always measure the same steps of the same level.
template <class Make>
benchmark::internal::Benchmark* registerStep(const std::string& name, Make make) {
    return benchmark::RegisterBenchmark(name.c_str(), [make](benchmark::State& state) {
                auto level = make(state);
                for (int i = 0; i < kWarmUpSteps; ++i) level->step();
                double events = 0;
                for (auto _ : state) {
                    std::size_t n = level->step();
                    benchmark::DoNotOptimize(n);
                    events += static_cast<double>(n);
                }
                state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
            })
        ->Iterations(kMeasuredSteps)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    bool checkOnly = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--self-check") == 0) {
            checkOnly = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    const LevelDescription level = makeLevel(kStatics, kStatics);
    QueryWorlds queries(level);
    if (!answersAgree(queries)) return 1;
    if (checkOnly) return 0;

    registerRaycast("ours", queries.ours, queries.rays);
    registerRaycast("box2d", queries.box2d, queries.rays);
    registerSweep("ours", queries.ours, level.movers.size());
    registerSweep("box2d", queries.box2d, level.movers.size());
    registerStep("Step/ours", [&level](benchmark::State&) { return std::make_unique<OursLevel>(level); });
    registerStep("Step/box2d", [&level](benchmark::State&) { return std::make_unique<Box2dLevel>(level, true); });
    registerStep("StepNoContinuous/ours", [&level](benchmark::State&) { return std::make_unique<OursLevel>(level); });
    registerStep("StepNoContinuous/box2d",
                 [&level](benchmark::State&) { return std::make_unique<Box2dLevel>(level, false); });
    // Built once per size; a world keeps a reference to its level.
    std::map<int64_t, LevelDescription> scaled;
    registerStep("StepScaling/ours",
                 [&scaled](benchmark::State& state) {
                     auto [at, added] = scaled.try_emplace(state.range(0));
                     if (added) at->second = makeLevel(static_cast<std::size_t>(state.range(0)), kScalingPlayArea);
                     return std::make_unique<OursLevel>(at->second);
                 })
        ->Arg(5000)
        ->Arg(20000)
        ->Arg(80000)
        ->Arg(320000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
