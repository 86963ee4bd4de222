#pragma once
// The 2D physics world: bodies, colliders, queries, dynamics and reports.
//
// Design note.
// Requirements: the game measures with sweeps (a kinematic body moves by the swept distance
// minus a 0.01 shell), so sweeps and ray casts are exact, with no hidden skin; queries and
// steps cost what they touch, not the level's size (20,000+ static tiles); nothing allocates
// in step() or in a query once the world is built and has run a step or two; the same inputs
// give the same outputs.
// Assumptions: bodies translate but do not rotate (a collider's rotation, scale and mirroring
// come from its pose); dynamic bodies are few and simple (thrown loot), so their response to
// static and kinematic colliders is a swept move with slide, bounce and friction, and dynamic
// pairs exchange a plain impulse.
// Algorithm: every collider keeps its world geometry (WorldShape), recomputed when its pose
// or its body moves, and a leaf in one of two AABB trees: static colliders (no body, or a
// static body) in a tree of exact boxes, re-laid out in one pass by step() after bulk changes
// such as a level load; colliders of kinematic and dynamic bodies in a tree of boxes padded by
// kFatMargin (and stretched along their last move), so small moves need no re-insertion. A
// query walks both trees and runs the exact narrow phase (narrow_phase.h) on the candidates.
// step() moves kinematic bodies, then each dynamic body in index order by up to four
// sweep-and-respond passes, then finds every pair with at least one non-static collider
// (static pairs never change) and diffs the sorted pair sets with the previous step's to make
// the reports. Most of a level stands still from one step to the next, so the step skips work
// whose result it already has, exactly: a pair of two colliders that have not changed since the
// last step touches as it did (only changed colliders search for pairs), and a dynamic body
// that ended a step where it began with the velocity it began with (it rests) does so again
// until something it could have met changes or it is pushed, so it is not swept. Every change
// to a collider (geometry, presence, layer, marks) wakes the resting bodies whose last sweeps
// covered its old or new bounds; a change to a body that others read (velocity, mass,
// bounciness) wakes those resting against it. Two trees rather than a grid: levels mix 1-unit tiles with large trigger zones
// and unbounded extents, and bench/physics shows the trees ahead of Box2D's single tree on
// rays, sweeps and steps (docs/performance.md).
//
// Conventions:
// - Handles of destroyed bodies and colliders are ignored by setters and give defaults from
//   getters; contains() tells whether a handle is live.
// - Layers are 0..31; any other layer number counts as layer 0.
// - A sweep that starts overlapping a collider reports it at distance 0 (never a negative
//   penetration) with the normal of the shallowest way out, whatever the direction; a shape
//   that only touches a surface is hit at distance 0 when moving into it, and not at all when
//   moving along it or away. A ray that starts inside a collider hits it at distance 0 with
//   the normal against the ray.
// - Reports of one step are available from triggerEvents() and contactEvents() until the
//   next step. Disabling or destroying a collider (or its body) makes the exits of its pairs
//   part of the next step's reports; their user pointers are the ones given at creation.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/math/vec2.h"
#include "core/physics/aabb.h"
#include "core/physics/aabb_tree.h"
#include "core/physics/body_def.h"
#include "core/physics/cast_hit.h"
#include "core/physics/contact_event.h"
#include "core/physics/handle.h"
#include "core/physics/neighbour_links.h"
#include "core/physics/pair_tracker.h"
#include "core/physics/pose.h"
#include "core/physics/query_filter.h"
#include "core/physics/ray_hit.h"
#include "core/physics/shape_def.h"
#include "core/physics/trigger_event.h"
#include "core/physics/world_shape.h"

namespace bm::physics {

class PhysicsWorld {
public:
    static constexpr uint32_t kLayerCount = 32;
    // Solids closer than this (world units) are in contact.
    static constexpr float kContactGap = 0.02f;
    // How far (world units) a moving collider may leave its broad-phase box before re-insertion.
    static constexpr float kFatMargin = 0.1f;
    // Moving colliders whose broad-phase boxes, each grown by this (world units), overlap keep
    // each other in their neighbour lists; a search within a box so grown reads the list.
    static constexpr float kLinkMargin = 0.5f;
    // The gap (world units) the dynamic solver keeps between a body and what it rests on; it is
    // well inside kContactGap, so resting bodies stay in contact.
    static constexpr float kSolverSkin = 0.001f;

    PhysicsWorld();

    // Room for this many bodies and colliders without growing (creation still works past it).
    void reserve(std::size_t bodies, std::size_t colliders);

    // --- Bodies ---
    BodyId createBody(const BodyDef& def);
    // The body's colliders stay where they are, as static colliders.
    void destroyBody(BodyId body);
    bool contains(BodyId body) const;
    BodyType bodyType(BodyId body) const;
    // Switching keeps the position and velocity; colliders follow into the right tree.
    void setBodyType(BodyId body, BodyType type);
    Vec2 bodyPosition(BodyId body) const;
    // Teleports, carrying the colliders along; non-finite positions are ignored.
    void setBodyPosition(BodyId body, Vec2 position);
    Vec2 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vec2 velocity);
    // Dynamic bodies: a force (mass x world units / s^2) acting through the next step only.
    void addForce(BodyId body, Vec2 force);
    // Reach `target` during the next step: a dynamic body moves there with collisions (stopping
    // at what it meets) and without gravity for that step; a kinematic body is placed there.
    void movePosition(BodyId body, Vec2 target);
    float gravityScale(BodyId body) const;
    void setGravityScale(BodyId body, float scale);
    float mass(BodyId body) const;
    void setMass(BodyId body, float mass);
    float linearDrag(BodyId body) const;
    void setLinearDrag(BodyId body, float drag);
    float bounciness(BodyId body) const;
    void setBounciness(BodyId body, float bounciness);
    float friction(BodyId body) const;
    void setFriction(BodyId body, float friction);

    // --- Colliders ---
    // A null or dead body makes a static collider. The pose starts as the body's position (or
    // the origin) with no rotation or scale; setColliderPose places it.
    ColliderId createCollider(BodyId body, const ShapeDef& shape, uint32_t layer = 0, void* user = nullptr);
    void destroyCollider(ColliderId collider);
    bool contains(ColliderId collider) const;
    BodyId colliderBody(ColliderId collider) const;
    const ShapeDef& colliderShape(ColliderId collider) const;
    // Replaces the geometry and the trigger, one-way and enabled marks.
    void setColliderShape(ColliderId collider, const ShapeDef& shape);
    Pose colliderPose(ColliderId collider) const;
    // World pose. A collider on a body keeps its offset from the body's position as it is now,
    // so later body moves carry it along.
    void setColliderPose(ColliderId collider, const Pose& pose);
    bool colliderEnabled(ColliderId collider) const;
    void setColliderEnabled(ColliderId collider, bool enabled);
    uint32_t colliderLayer(ColliderId collider) const;
    void setColliderLayer(ColliderId collider, uint32_t layer);
    // Exact world bounds; an empty box for shapes without area.
    Aabb colliderBounds(ColliderId collider) const;
    void* user(ColliderId collider) const;

    // --- Settings ---
    Vec2 gravity() const { return gravity_; }
    // World units / s^2; non-finite values are ignored. Wakes every resting body.
    void setGravity(Vec2 gravity);
    bool layerCollides(uint32_t a, uint32_t b) const;
    // Symmetric; all pairs collide until changed. Wakes every resting body, and the next step
    // searches every pair again (settings change at a scene's start, not during play).
    void setLayerCollision(uint32_t a, uint32_t b, bool collides);
    // Bit n set when `layer` collides with layer n: a query mask for "what my layer hits".
    uint32_t collisionMask(uint32_t layer) const;

    // --- Queries (no allocation; current positions) ---
    // Nearest hit within `distance` along `direction` (any length; normalised here).
    bool raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter, RayHit& hit) const;
    // The nearest out.size() hits, one per collider, sorted by distance; returns how many.
    std::size_t raycastAll(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                           std::span<RayHit> out) const;
    // Sweeps the body's enabled solid shapes (and its triggers when filter.hitTriggers) along
    // `direction` for `distance`. One hit per collider met (its nearest), never the body's own,
    // sorted by distance (ties by slot index); when there are more than out.size(), the nearest
    // are kept. One-way colliders are reported with CastHit::oneWay set, except those the body
    // already overlaps at the start: it is passing through them.
    std::size_t sweep(BodyId body, Vec2 direction, float distance, const QueryFilter& filter,
                      std::span<CastHit> out) const;
    // Colliders containing the point (boundary included); stops when `out` is full.
    std::size_t overlapPoint(Vec2 point, const QueryFilter& filter, std::span<ColliderId> out) const;
    // Colliders touching or overlapping the shape placed at `pose`; stops when `out` is full.
    std::size_t overlapShape(const ShapeDef& shape, const Pose& pose, const QueryFilter& filter,
                             std::span<ColliderId> out) const;

    // A pair that touched at the last step, seen from one of its colliders.
    struct Partner {
        ColliderId other;
        bool trigger;  // a trigger pair; otherwise a contact of two solids
    };
    // The colliders that `collider` touched at the last step; returns how many were written.
    // Lets a caller report exits at once for a collider that is about to go for good.
    std::size_t partnersOf(ColliderId collider, std::span<Partner> out) const;

    // --- Simulation ---
    // Advances by dt seconds (dt <= 0 moves nothing but still refreshes the reports).
    void step(float dt);
    std::span<const TriggerEvent> triggerEvents() const { return triggerEvents_; }
    std::span<const ContactEvent> contactEvents() const { return contactEvents_; }

private:
    static constexpr uint32_t kNone = 0xffffffffu;

    struct BodySlot {
        uint32_t generation = 0;
        bool alive = false;
        bool hasMoveTarget = false;
        BodyType type = BodyType::Dynamic;
        Vec2 position{};
        Vec2 velocity{};
        Vec2 force{};
        Vec2 moveTarget{};
        float gravityScale = 1.0f;
        float mass = 1.0f;
        float linearDrag = 0.0f;
        float bounciness = 0.0f;
        float friction = 0.4f;
        uint32_t firstCollider = kNone;
        // While resting: its proxy in restingTree_ (the boxes its last sweeps covered) and the
        // step length it rested at.
        int32_t restProxy = AabbTree::kNull;
        float restDt = 0.0f;
    };

    // What the broad-phase visitors read for every candidate, packed so that a query's
    // candidates stay in cache: 8 bytes per collider.
    struct ColliderInfo {
        uint32_t body = kNone;
        uint8_t layer = 0;
        bool isTrigger = false;
        bool oneWay = false;
        // Changed since the last pair search: its pairs are searched again.
        bool changed = false;
    };

    struct ColliderSlot {
        bool alive = false;
        bool enabled = true;
        bool inMovingTree = false;
        int32_t proxy = AabbTree::kNull;
        // Moving colliders: their entry in neighbours_ and movingLinks_.
        int32_t neighbours = -1;
        // Moving colliders: no resting body's box overlaps this one's broad-phase box, so its
        // moves within that box wake nothing.
        bool restFree = false;
        uint32_t generation = 0;
        uint32_t nextInBody = kNone;
        void* user = nullptr;
        // Relative to the body's position for body colliders, world for the others.
        Pose pose;
        ShapeDef def;
    };

    // The static colliders near a moving collider, so that its searches over the next steps
    // need not walk the static tree: all those whose boxes overlap `region`, gathered while the
    // static colliders were as they are at `version`.
    // Each neighbour keeps what a pair test with it reads, so the test stays in this list.
    struct StaticNeighbour {
        Aabb box;  // its exact bounds, as in the static tree
        uint32_t collider = kNone;
        uint32_t generation = 0;
        void* user = nullptr;
        Vec2 origin{};
        ColliderInfo info;
        bool isBox = false;
    };
    struct StaticNeighbours {
        static constexpr int kCapacity = 16;
        Aabb region;
        // Twice the centre of the box they were gathered for (0 before the first gathering).
        Vec2 centre{};
        uint64_t version = 0;
        int count = 0;  // above kCapacity: too many to keep, the tree is walked
        std::array<StaticNeighbour, kCapacity> list;
    };

    struct SolverHit {
        bool hit = false;
        bool overlap = false;
        float distance = 0.0f;
        float penetration = 0.0f;
        Vec2 normal{};
        uint32_t collider = kNone;
    };

    BodySlot* liveBody(BodyId body);
    const BodySlot* liveBody(BodyId body) const;
    // One float setting of a live body: 0 for a dead handle; a non-finite value is ignored.
    float bodySetting(BodyId body, float BodySlot::*setting) const;
    void setBodySetting(BodyId body, float BodySlot::*setting, float value);
    ColliderSlot* liveCollider(ColliderId collider);
    const ColliderSlot* liveCollider(ColliderId collider) const;
    ColliderId colliderHandle(uint32_t index) const { return {index, colliders_[index].generation}; }
    bool onMovingBody(uint32_t collider) const;
    Vec2 bodyOrigin(uint32_t collider) const;

    // Rebuilds the collider's relative geometry from its definition and pose.
    void rebuildShape(uint32_t collider);
    // Moves the world geometry to the body's current position and fixes the broad phase.
    void placeShape(uint32_t collider, Vec2 displacement = {});
    // `displacement` is the last move, used to stretch a moving collider's broad-phase box
    // ahead of it so that steady motion rarely needs a re-insertion.
    void syncProxy(uint32_t collider, Vec2 displacement);
    void placeBodyShapes(uint32_t body, Vec2 displacement, bool updateBroadPhase = true);
    void detachCollider(uint32_t collider);
    void updateMovingList(uint32_t body);

    bool passes(const ColliderInfo& info, const QueryFilter& filter) const;
    // Calls visit(collider, inMovingTree) for the colliders whose broad-phase boxes overlap
    // `box`. Static boxes are exact; moving ones are padded, so visitors check those again.
    template <class Visit>
    void forEachCandidate(const Aabb& box, Visit&& visit) const;
    // Calls visit(static collider) for those whose boxes overlap `box`, a box around the moving
    // collider `near`, from its neighbours when they cover it.
    // visit(collider, neighbour entry or nullptr).
    template <class Visit>
    void forEachStaticNear(uint32_t near, const Aabb& box, Visit&& visit);
    // Calls visit(moving collider) for those whose broad-phase boxes may overlap `box`, a box
    // around the moving collider `near`: from its neighbour list when the box lies within
    // its own broad-phase box grown by kLinkMargin, and never a collider of its own body;
    // otherwise every one the moving tree finds. With `treeOrder`, those whose bounds overlap
    // the box are visited in the moving tree's order (skipping the tree when there are fewer
    // than two of them).
    template <class Visit>
    void forEachMovingNear(uint32_t near, const Aabb& box, bool treeOrder, Visit&& visit) const;
    // Links a moving collider just (re-)inserted into the moving tree with its neighbours.
    void linkMoving(uint32_t collider);
    void integrateDynamic(uint32_t body, float dt);
    // Also grows `covered` by the boxes it searched.
    SolverHit firstSolverHit(uint32_t body, Vec2 direction, float distance, Aabb& covered);
    void respond(uint32_t body, Vec2& velocity, const SolverHit& hit);
    void findPairs();
    // Adds the pair of `self` (a moving collider) and `other` when they touch.
    void addPairIfTouching(uint32_t self, uint32_t other);
    // The same with a static neighbour, from the neighbour list alone for two boxes.
    void addPairIfTouching(uint32_t self, const StaticNeighbour& other);
    // Measures lazy contact pairs (see TrackedPair) for their reports.
    class ContactMeasure : public PairResolver {
    public:
        explicit ContactMeasure(const PhysicsWorld& world) : world_(world) {}
        void resolve(TrackedPair& pair, bool now) const override;

    private:
        const PhysicsWorld& world_;
    };
    // The pairs of a moving collider; `all` when every moving collider searches this step.
    void searchFromMoving(uint32_t collider, bool all);
    // The pairs of a changed static collider with the unchanged moving ones.
    void searchFromStatic(uint32_t collider);

    // --- Change tracking ---
    // The collider's pairs are searched again at the next step, and the resting bodies around
    // `before` (its old bounds) and its current bounds, and its own body, wake up.
    void colliderChanged(uint32_t collider, const Aabb& before);
    // Something that bodies meeting this one read changed (its velocity, mass, bounciness):
    // it and the resting bodies around its colliders wake up.
    void bodyChanged(uint32_t body);
    void wakeBody(uint32_t body);
    void wakeAround(const Aabb& box);
    // Wakes the resting bodies around a collider's move from `before` to `now` (its bounds).
    void wakeAroundMove(uint32_t collider, const Aabb& before, const Aabb& now);
    void wakeAll();
    Aabb bodyBounds(uint32_t body) const;

    std::vector<BodySlot> bodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<ColliderInfo> info_;
    // Per collider: geometry relative to its body's position, and in the world.
    std::vector<WorldShape> localShapes_;
    std::vector<WorldShape> shapes_;
    std::vector<uint32_t> freeBodies_;
    std::vector<uint32_t> freeColliders_;
    // Kinematic and dynamic bodies, by index, for the step and the pair search.
    std::vector<uint32_t> movingBodies_;
    AabbTree staticTree_;
    AabbTree movingTree_;
    // Counts the static tree's changes: neighbours gathered before a change are gathered again.
    uint64_t staticVersion_ = 1;
    std::vector<StaticNeighbours> neighbours_;
    std::vector<int32_t> freeNeighbours_;
    // The moving colliders near each moving one, by the same entries as neighbours_.
    NeighbourLinks movingLinks_;
    std::array<uint32_t, kLayerCount> collisionMasks_{};
    Vec2 gravity_{0.0f, -9.81f};
    PairTracker triggerPairs_;
    PairTracker contactPairs_;
    // Colliders changed since the last pair search; every one of them has info.changed set.
    std::vector<uint32_t> changedColliders_;
    // The next pair search starts from every moving collider (a setting changed).
    bool searchAll_ = true;
    // Resting dynamic bodies, by the boxes their last sweeps covered.
    AabbTree restingTree_;
    std::vector<uint32_t> wakeScratch_;
    // Set by respond() when it changed another body's velocity: the step was not a rest.
    bool pushedOther_ = false;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<ContactEvent> contactEvents_;
    ShapeDef noShape_;
};

}  // namespace bm::physics
