/*
 * Steps a 2D world of static, kinematic and dynamic bodies with a swept solver, then reports which
 * colliders touch. Setters, moves and creation pass through colliderChanged or bodyChanged, which
 * wake the resting bodies nearby; colliderChanged also lists the collider for the next pair
 * search. In a step kinematic bodies move first, dynamic ones are swept next, and findPairs runs
 * last over the listed changes and clears the list. Shapes are kept twice, relative to the body
 * and placed in the world, and the broad phase holds the placed bounds: exact in the static tree,
 * padded in the moving tree. Handles carry a generation, so one to a destroyed slot is ignored.
 */
#include "core/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/physics/narrow_phase.h"

namespace bm::physics {

namespace {

// Normal impact speeds below this (world units / s) do not bounce, so resting bodies settle.
constexpr float kBounceThreshold = 1.0f;
// Sweep-and-respond passes per dynamic body and step: enough for a corner (two surfaces) and
// a bounce; whatever motion is left after them is dropped for this step.
constexpr int kSolverPasses = 4;
// Moves shorter than this (world units) are not swept.
constexpr float kMinMove = 1e-6f;
// A one-way platform stops a falling dynamic body only on a face this close to straight up.
constexpr float kOneWayTopNormalY = 0.99f;
// A one-way platform is in contact only with shapes within 45 degrees of straight above it.
constexpr float kOneWayContactNormalY = 0.7071f;
// Lowest mass used when a mass is inverted: a zero or negative mass counts as this, so the inverse
// never exceeds 10,000 and no division by zero occurs.
constexpr float kMinMass = 1e-4f;
// Static-tree changes below this never trigger a rebuild.
constexpr int kMinChangesForRebuild = 64;
// Longest move (world units) whose direction is used to stretch a broad-phase box ahead.
constexpr float kMaxPredictedMove = 1.0f;
// How far (world units) a moving collider's searches may move before its static neighbours
// are gathered again; a walker at 2 units/s gathers every dozen steps.
constexpr float kNeighbourMargin = 0.5f;

// An out-of-range layer becomes layer 0, so a layer can index the mask table and serve as a shift
// count without further checks.
uint32_t clampLayer(uint32_t layer) { return layer < PhysicsWorld::kLayerCount ? layer : 0u; }
bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool sameBox(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

// Bit for bit, so that a skipped step is one whose inputs are exactly those of the step it
// repeats (0 and -0 differ).
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool sameBits(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
bool sameBits(const Aabb& a, const Aabb& b) { return sameBits(a.min, b.min) && sameBits(a.max, b.max); }
bool sameShape(const WorldShape& a, const WorldShape& b) {
    // Vertices and normals are compared up to count, as the array entries past it play no part in
    // the shape. The counts must match first, because the loop below uses one of them for both
    // shapes.
    if (a.kind != b.kind || a.count != b.count || !sameBits(a.center, b.center) || !sameBits(a.radius, b.radius) ||
        !sameBits(a.bounds, b.bounds)) {
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.count); ++i)
        if (!sameBits(a.vertices[i], b.vertices[i]) || !sameBits(a.normals[i], b.normals[i])) return false;
    return true;
}

// Strict order by distance and then slot index, so equal distances sort the same way whatever
// order the trees deliver the hits in.
template <class Hit>
bool nearer(const Hit& a, const Hit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider.index < b.collider.index);
}

// Keeps out[0..count) the nearest hits in order; a later hit of the same collider replaces an
// earlier one only when it is nearer.
template <class Hit>
void insertNearest(std::span<Hit> out, std::size_t& count, const Hit& hit, bool unique) {
    // Needed when several colliders of one body can hit the same target, as in sweep. The farther
    // old entry is taken out here and the new one is inserted below like any other, which keeps a
    // target from appearing twice.
    if (unique) {
        for (std::size_t i = 0; i < count; ++i) {
            if (out[i].collider != hit.collider) continue;
            if (!nearer(hit, out[i])) return;
            for (std::size_t k = i + 1; k < count; ++k) out[k - 1] = out[k];
            --count;
            break;
        }
    }
    // A full list gives up its last entry when the new hit is nearer. With room for two hits at
    // distances 1 and 4, a hit at 2 drops the 4 and the list becomes 1, 2. The span must not be
    // empty, or count - 1 would wrap around; the callers return early for an empty one.
    if (count == out.size()) {
        if (!nearer(hit, out[count - 1])) return;
        --count;
    }
    std::size_t at = count;
    while (at > 0 && nearer(hit, out[at - 1])) {
        out[at] = out[at - 1];
        --at;
    }
    out[at] = hit;
    ++count;
}

}  // namespace

// Every bit set: all layers collide with one another until setLayerCollision says otherwise.
PhysicsWorld::PhysicsWorld() { collisionMasks_.fill(0xffffffffu); }

void PhysicsWorld::reserve(std::size_t bodies, std::size_t colliders) {
    bodies_.reserve(bodies);
    freeBodies_.reserve(bodies);
    movingBodies_.reserve(bodies);
    colliders_.reserve(colliders);
    info_.reserve(colliders);
    localShapes_.reserve(colliders);
    shapes_.reserve(colliders);
    freeColliders_.reserve(colliders);
    staticTree_.reserve(colliders);
    movingTree_.reserve(colliders);
    triggerPairs_.reserve(colliders);
    contactPairs_.reserve(colliders);
    // Twice the pair estimate, because a new trigger pair reports an enter and a stay in the same
    // step.
    triggerEvents_.reserve(2 * colliders);
    contactEvents_.reserve(2 * colliders);
    changedColliders_.reserve(colliders);
    neighbours_.reserve(bodies);
    freeNeighbours_.reserve(bodies);
    movingLinks_.reserve(bodies);
    restingTree_.reserve(bodies);
    wakeScratch_.reserve(bodies);
}

// --- Handles ---

PhysicsWorld::BodySlot* PhysicsWorld::liveBody(BodyId body) {
    // The index alone does not prove a handle is current, since slots are reused. A handle with
    // index 3 and generation 0 stops matching once slot 3 is destroyed, even after another body
    // moves into it. The returned pointer lasts until bodies_ grows.
    if (body.index >= bodies_.size()) return nullptr;
    BodySlot& slot = bodies_[body.index];
    return slot.alive && slot.generation == body.generation ? &slot : nullptr;
}

const PhysicsWorld::BodySlot* PhysicsWorld::liveBody(BodyId body) const {
    return const_cast<PhysicsWorld*>(this)->liveBody(body);
}

PhysicsWorld::ColliderSlot* PhysicsWorld::liveCollider(ColliderId collider) {
    if (collider.index >= colliders_.size()) return nullptr;
    ColliderSlot& slot = colliders_[collider.index];
    return slot.alive && slot.generation == collider.generation ? &slot : nullptr;
}

const PhysicsWorld::ColliderSlot* PhysicsWorld::liveCollider(ColliderId collider) const {
    return const_cast<PhysicsWorld*>(this)->liveCollider(collider);
}

bool PhysicsWorld::contains(BodyId body) const { return liveBody(body) != nullptr; }
bool PhysicsWorld::contains(ColliderId collider) const { return liveCollider(collider) != nullptr; }

// Decides which tree a collider belongs to: kinematic and dynamic bodies count as moving, while a
// collider without a body counts as static.
bool PhysicsWorld::onMovingBody(uint32_t collider) const {
    uint32_t body = info_[collider].body;
    return body != kNone && bodies_[body].type != BodyType::Static;
}

// Zero for a collider without a body, so its local pose and its world pose are the same and
// callers need no special case.
Vec2 PhysicsWorld::bodyOrigin(uint32_t collider) const {
    uint32_t body = info_[collider].body;
    return body != kNone ? bodies_[body].position : Vec2{};
}

// The flag given to visit says whether the box that matched was padded. For the moving tree it is,
// so the caller must test the exact bounds itself. A visitor that returns false ends the query of
// one tree; the moving tree is still asked after the static one, so a visitor that wants to stop
// altogether must refuse again there.
template <class Visit>
void PhysicsWorld::forEachCandidate(const Aabb& box, Visit&& visit) const {
    staticTree_.query(box, [&](uint32_t c) { return visit(c, false); });
    movingTree_.query(box, [&](uint32_t c) { return visit(c, true); });
}

// Visits the static colliders whose bounds overlap box, from a list cached for the moving collider
// `near` where possible. The list covers a region larger than the box and is gathered again when
// the box leaves that region or staticVersion_ has changed. The visitor gets a null entry when the
// tree was asked directly, and then has to read the collider's own slot.
template <class Visit>
void PhysicsWorld::forEachStaticNear(uint32_t near, const Aabb& box, Visit&& visit) {
    int32_t entry = colliders_[near].neighbours;
    if (entry < 0) {
        staticTree_.query(box, [&](uint32_t t) { return visit(t, nullptr); });
        return;
    }
    StaticNeighbours& n = neighbours_[static_cast<std::size_t>(entry)];
    if (n.version != staticVersion_ || !n.region.contains(box)) {
        // The sum of the corners is twice the centre; the factor 0.5 below turns the difference of
        // two such sums back into the distance moved.
        const Vec2 centre = box.min + box.max;
        // Stretched ahead by the move since the last gathering: a collider going one way
        // gathers less often. (A teleport predicts nothing.)
        const Vec2 ahead = (centre - n.centre) * 0.5f;
        n.region = box.expanded(kNeighbourMargin);
        // Version 0 marks an entry with no earlier gathering, whose stored centre means nothing.
        // The limit is a move of two margins, 1 unit: a box that went 0.6 to the right gets a
        // region reaching 0.5 to the left and 1.1 to the right.
        if (n.version != 0 && ahead.sqrMagnitude() <= 4.0f * kNeighbourMargin * kNeighbourMargin) {
            (ahead.x < 0.0f ? n.region.min.x : n.region.max.x) += ahead.x;
            (ahead.y < 0.0f ? n.region.min.y : n.region.max.y) += ahead.y;
        }
        n.centre = centre;
        n.version = staticVersion_;
        n.count = 0;
        staticTree_.query(n.region, [&](uint32_t t) {
            // Counting one past the capacity marks the list as overflowed. The mark stays until
            // the next gathering, so in a crowded place the searches go straight to the tree and
            // do not try to fill the list each time.
            if (n.count == StaticNeighbours::kCapacity) {
                ++n.count;
                return false;
            }
            const WorldShape& shape = shapes_[t];
            // The static tree's boxes are the exact bounds.
            n.list[static_cast<std::size_t>(n.count++)] = {shape.bounds, t, colliders_[t].generation, colliders_[t].user,
                                                           bodyOrigin(t), info_[t], shape.isBox};
            return true;
        });
    }
    if (n.count > StaticNeighbours::kCapacity) {
        staticTree_.query(box, [&](uint32_t t) { return visit(t, nullptr); });
        return;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(n.count); ++i)
        if (n.list[i].box.overlaps(box)) visit(n.list[i].collider, &n.list[i]);
}

// Visits moving colliders that may overlap box, through the links of `near` when its grown
// broad-phase box contains the search. Linked colliders can lie outside the box, so the visitor
// must check the exact bounds. With treeOrder set, the links serve only to show that at most one
// collider is in reach; with two or more the tree is queried, so that they arrive in its order.
template <class Visit>
void PhysicsWorld::forEachMovingNear(uint32_t near, const Aabb& box, bool treeOrder, Visit&& visit) const {
    const ColliderSlot& slot = colliders_[near];
    if (slot.inMovingTree && slot.proxy != AabbTree::kNull && movingLinks_.complete(slot.neighbours) &&
        movingTree_.box(slot.proxy).expanded(kLinkMargin).contains(box)) {
        // Any collider whose box overlaps `box` has a box that overlaps this one's grown box:
        // they are linked.
        if (!treeOrder) {
            movingLinks_.forEach(slot.neighbours, [&](uint32_t t) { visit(t); });
            return;
        }
        // The order is the tree's, but with one collider or none in reach there is no order.
        uint32_t only = kNone;
        int within = 0;
        movingLinks_.forEach(slot.neighbours, [&](uint32_t t) {
            if (!shapes_[t].bounds.overlaps(box)) return;
            only = t;
            ++within;
        });
        if (within == 0) return;
        if (within == 1) {
            visit(only);
            return;
        }
    }
    movingTree_.query(box, [&](uint32_t t) { return visit(t); });
}

// Renews the links of one collider after its broad-phase box was created or moved; it needs a
// valid proxy and a neighbour entry. Two colliders are linked when their boxes, both grown by
// kLinkMargin, overlap. A link serves the searches of both ends, so a collider that stays put need
// not be linked again when another comes near.
void PhysicsWorld::linkMoving(uint32_t c) {
    const ColliderSlot& slot = colliders_[c];
    movingLinks_.reset(slot.neighbours, c);
    const Aabb grown = movingTree_.box(slot.proxy).expanded(kLinkMargin);
    // Wide enough to find every collider whose grown box overlaps this one's, float rounding of
    // the growth included; the exact test below is the same from both sides of a pair.
    float scale = std::max({std::fabs(grown.min.x), std::fabs(grown.min.y), std::fabs(grown.max.x),
                            std::fabs(grown.max.y)});
    Aabb wide = grown.expanded(kLinkMargin + 4.0f * FLT_EPSILON * scale);
    uint32_t body = info_[c].body;
    movingTree_.query(wide, [&](uint32_t t) {
        // Colliders of one body never collide or form pairs, so linking them would only fill the
        // lists.
        if (t == c || info_[t].body == body) return true;
        const ColliderSlot& other = colliders_[t];
        if (movingTree_.box(other.proxy).expanded(kLinkMargin).overlaps(grown))
            movingLinks_.link(slot.neighbours, other.neighbours);
        return true;
    });
}

// --- Bodies ---

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    BodySlot& body = bodies_[index];
    // The generation outlives the reset of a reused slot; without it a handle to the slot's former
    // body would match again. A position or velocity that is not finite becomes zero.
    uint32_t generation = body.generation;
    body = BodySlot{};
    body.generation = generation;
    body.alive = true;
    body.type = def.type;
    body.position = isFinite(def.position) ? def.position : Vec2{};
    body.velocity = isFinite(def.velocity) ? def.velocity : Vec2{};
    body.gravityScale = def.gravityScale;
    body.mass = def.mass;
    body.linearDrag = def.linearDrag;
    body.bounciness = def.bounciness;
    body.friction = def.friction;
    updateMovingList(index);
    return {index, generation};
}

// Destroys the body but leaves its colliders alive, as static ones at their present place in the
// world. Neighbours are woken first, while the collider list can still be walked.
void PhysicsWorld::destroyBody(BodyId id) {
    BodySlot* body = liveBody(id);
    if (!body) return;
    bodyChanged(id.index);
    uint32_t c = body->firstCollider;
    while (c != kNone) {
        // Read before detaching, which clears the link.
        uint32_t next = colliders_[c].nextInBody;
        detachCollider(c);
        c = next;
    }
    body->firstCollider = kNone;
    body->alive = false;
    // Makes every handle given out for this body stale before the slot can be reused.
    ++body->generation;
    updateMovingList(id.index);
    freeBodies_.push_back(id.index);
}

// Keeps movingBodies_ sorted by slot index and without duplicates, so bodies are stepped in an
// order that depends on their slots and not on the history of type changes. It must run after a
// change of `alive` or `type`, since it reads both.
void PhysicsWorld::updateMovingList(uint32_t index) {
    auto at = std::lower_bound(movingBodies_.begin(), movingBodies_.end(), index);
    bool listed = at != movingBodies_.end() && *at == index;
    bool moving = bodies_[index].alive && bodies_[index].type != BodyType::Static;
    if (listed && !moving) movingBodies_.erase(at);
    if (!listed && moving) movingBodies_.insert(at, index);
}

BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodySlot* body = liveBody(id);
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    BodySlot* body = liveBody(id);
    if (!body || body->type == type) return;
    // Done while the body still has its old type: a dynamic body that becomes static leaves
    // movingBodies_, and wakeAll would no longer reach its rest entry.
    bodyChanged(id.index);
    body->type = type;
    updateMovingList(id.index);
    // Moves the colliders to the other tree where the new type asks for it. A change between
    // kinematic and dynamic leaves them where they are.
    for (uint32_t c = body->firstCollider; c != kNone; c = colliders_[c].nextInBody) syncProxy(c, {});
}

Vec2 PhysicsWorld::bodyPosition(BodyId id) const {
    const BodySlot* body = liveBody(id);
    return body ? body->position : Vec2{};
}

// Places the body without a sweep, so it may end up inside something; a dynamic body is then
// pushed out by the overlap branch of integrateDynamic. The displacement only helps to predict the
// next broad-phase box.
void PhysicsWorld::setBodyPosition(BodyId id, Vec2 position) {
    BodySlot* body = liveBody(id);
    if (!body || !isFinite(position)) return;
    Vec2 displacement = position - body->position;
    body->position = position;
    placeBodyShapes(id.index, displacement);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const BodySlot* body = liveBody(id);
    return body ? body->velocity : Vec2{};
}

// Setting the same bits again returns early, so a caller may repeat a velocity every frame without
// waking the body and its neighbours.
void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    BodySlot* body = liveBody(id);
    if (!body || !isFinite(velocity) || sameBits(body->velocity, velocity)) return;
    body->velocity = velocity;
    bodyChanged(id.index);
}

// Forces add up until the next step with a valid dt, which uses them for a dynamic body and clears
// them. Waking the body matters, because a resting one is skipped and its force would stay unused.
void PhysicsWorld::addForce(BodyId id, Vec2 force) {
    BodySlot* body = liveBody(id);
    if (!body || !isFinite(force)) return;
    body->force += force;
    wakeBody(id.index);
}

// The last target set before a step wins and is used once. A kinematic body jumps to it; a dynamic
// body is swept towards it in place of its velocity, gravity and force for that step.
void PhysicsWorld::movePosition(BodyId id, Vec2 target) {
    BodySlot* body = liveBody(id);
    if (!body || !isFinite(target)) return;
    body->moveTarget = target;
    body->hasMoveTarget = true;
    wakeBody(id.index);
}

// Reads the setting named by a pointer to member, so that the accessors below share one handle
// check; a dead handle reads as 0.
float PhysicsWorld::bodySetting(BodyId id, float BodySlot::*setting) const {
    const BodySlot* body = liveBody(id);
    return body ? body->*setting : 0.0f;
}
void PhysicsWorld::setBodySetting(BodyId id, float BodySlot::*setting, float value) {
    BodySlot* body = liveBody(id);
    // Values that are not finite are ignored and the old setting stays. An unchanged value returns
    // before bodyChanged, which would end the rest of everything nearby.
    if (!body || !std::isfinite(value) || sameBits(body->*setting, value)) return;
    body->*setting = value;
    bodyChanged(id.index);
}
float PhysicsWorld::gravityScale(BodyId id) const { return bodySetting(id, &BodySlot::gravityScale); }
void PhysicsWorld::setGravityScale(BodyId id, float scale) { setBodySetting(id, &BodySlot::gravityScale, scale); }
float PhysicsWorld::mass(BodyId id) const { return bodySetting(id, &BodySlot::mass); }
void PhysicsWorld::setMass(BodyId id, float mass) { setBodySetting(id, &BodySlot::mass, mass); }
float PhysicsWorld::linearDrag(BodyId id) const { return bodySetting(id, &BodySlot::linearDrag); }
void PhysicsWorld::setLinearDrag(BodyId id, float drag) { setBodySetting(id, &BodySlot::linearDrag, drag); }
float PhysicsWorld::bounciness(BodyId id) const { return bodySetting(id, &BodySlot::bounciness); }
void PhysicsWorld::setBounciness(BodyId id, float bounciness) {
    setBodySetting(id, &BodySlot::bounciness, bounciness);
}
float PhysicsWorld::friction(BodyId id) const { return bodySetting(id, &BodySlot::friction); }
void PhysicsWorld::setFriction(BodyId id, float friction) { setBodySetting(id, &BodySlot::friction, friction); }

// --- Colliders ---

ColliderId PhysicsWorld::createCollider(BodyId bodyId, const ShapeDef& shape, uint32_t layer, void* user) {
    // The four collider arrays grow together and share one index. A body handle that is not live
    // is no error: the collider is then static and its pose is relative to the world origin.
    uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
        info_.emplace_back();
        localShapes_.emplace_back();
        shapes_.emplace_back();
    }
    ColliderSlot& slot = colliders_[index];
    uint32_t generation = slot.generation;
    slot = ColliderSlot{};
    // As with bodies, the generation is carried over the reset, so handles to the slot's former
    // collider stay stale.
    slot.generation = generation;
    slot.alive = true;
    slot.user = user;
    slot.def = shape;
    slot.enabled = shape.enabled;
    ColliderInfo& info = info_[index];
    info = {kNone, static_cast<uint8_t>(clampLayer(layer)), shape.isTrigger, shape.oneWay};
    if (BodySlot* body = liveBody(bodyId)) {
        info.body = bodyId.index;
        // Appended, so a body's colliders are visited in creation order.
        if (body->firstCollider == kNone) {
            body->firstCollider = index;
        } else {
            uint32_t last = body->firstCollider;
            while (colliders_[last].nextInBody != kNone) last = colliders_[last].nextInBody;
            colliders_[last].nextInBody = index;
        }
    }
    // Local shape first, then the placed one built from it. If a reused slot happens to hold the
    // same shape as before, placeShape still reaches syncProxy, which finds no proxy and creates
    // one.
    rebuildShape(index);
    placeShape(index);
    return {index, generation};
}

// Unlinks the collider from its body, removes it from its tree and frees the slot. The shape
// arrays are left alone on purpose: a lazy pair of the last step may still need the local shape to
// measure its exit report.
void PhysicsWorld::destroyCollider(ColliderId id) {
    ColliderSlot* slot = liveCollider(id);
    if (!slot) return;
    if (info_[id.index].body != kNone) {
        BodySlot& body = bodies_[info_[id.index].body];
        if (body.firstCollider == id.index) {
            body.firstCollider = slot->nextInBody;
        } else {
            uint32_t c = body.firstCollider;
            while (colliders_[c].nextInBody != id.index) c = colliders_[c].nextInBody;
            colliders_[c].nextInBody = slot->nextInBody;
        }
    }
    slot->alive = false;
    // With `alive` false this drops the proxy and reports the change. It runs before the body
    // index is cleared, because colliderChanged wakes that body.
    syncProxy(id.index, {});
    info_[id.index].body = kNone;
    slot->nextInBody = kNone;
    slot->user = nullptr;
    ++slot->generation;
    freeColliders_.push_back(id.index);
}

// Turns a body's collider into a free static one without moving it. With the body at (3, 0) and a
// local pose at (1, 0), the pose becomes (4, 0) and the origin counts as zero from then on. The
// pose must be converted before the body index is cleared, as bodyOrigin depends on it.
void PhysicsWorld::detachCollider(uint32_t index) {
    ColliderSlot& slot = colliders_[index];
    slot.pose.position += bodyOrigin(index);
    info_[index].body = kNone;
    slot.nextInBody = kNone;
    rebuildShape(index);
    placeShape(index);
    // Reported even if the placed shape came out the same: colliders of its former body, skipped
    // as pair partners so far, may now touch it.
    colliderChanged(index, shapes_[index].bounds);
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    if (!liveCollider(id)) return {};
    uint32_t body = info_[id.index].body;
    if (body == kNone) return {};
    return {body, bodies_[body].generation};
}

const ShapeDef& PhysicsWorld::colliderShape(ColliderId id) const {
    const ColliderSlot* slot = liveCollider(id);
    return slot ? slot->def : noShape_;
}

// The final colliderChanged covers edits that leave the outline alone, such as turning a solid
// collider into a trigger. placeShape would not report those, and the pairs of the last step would
// be carried over with the old kind.
void PhysicsWorld::setColliderShape(ColliderId id, const ShapeDef& shape) {
    ColliderSlot* slot = liveCollider(id);
    if (!slot) return;
    Aabb before = shapes_[id.index].bounds;
    slot->def = shape;
    slot->enabled = shape.enabled;
    info_[id.index].isTrigger = shape.isTrigger;
    info_[id.index].oneWay = shape.oneWay;
    rebuildShape(id.index);
    placeShape(id.index);
    colliderChanged(id.index, before);
}

Pose PhysicsWorld::colliderPose(ColliderId id) const {
    const ColliderSlot* slot = liveCollider(id);
    if (!slot) return {};
    Pose pose = slot->pose;
    pose.position += bodyOrigin(id.index);
    return pose;
}

// Takes a pose in world space and stores the position relative to the body: (5, 2) on a body at
// (3, 0) is kept as (2, 2). The axes are stored as given. A pose with a value that is not finite
// is ignored whole.
void PhysicsWorld::setColliderPose(ColliderId id, const Pose& pose) {
    ColliderSlot* slot = liveCollider(id);
    if (!slot || !isFinite(pose.position) || !isFinite(pose.xAxis) || !isFinite(pose.yAxis)) return;
    Vec2 before = shapes_[id.index].center;
    slot->pose = pose;
    slot->pose.position -= bodyOrigin(id.index);
    rebuildShape(id.index);
    // The displacement is the new centre minus the old one, read above before the shape was
    // rebuilt; syncProxy uses it to stretch the box ahead.
    placeShape(id.index, localShapes_[id.index].center + bodyOrigin(id.index) - before);
}

bool PhysicsWorld::colliderEnabled(ColliderId id) const {
    const ColliderSlot* slot = liveCollider(id);
    return slot && slot->enabled;
}

// A disabled collider keeps its slot, pose and shape but has no proxy, so tree queries cannot find
// it. Its pairs end at the next step, as losing the proxy counts as a change.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* slot = liveCollider(id);
    if (!slot || slot->enabled == enabled) return;
    slot->enabled = enabled;
    syncProxy(id.index, {});
}

uint32_t PhysicsWorld::colliderLayer(ColliderId id) const { return liveCollider(id) ? info_[id.index].layer : 0u; }

void PhysicsWorld::setColliderLayer(ColliderId id, uint32_t layer) {
    if (!liveCollider(id) || info_[id.index].layer == clampLayer(layer)) return;
    info_[id.index].layer = static_cast<uint8_t>(clampLayer(layer));
    // The shape stays, yet the layer decides which pairs are allowed, so the pairs of this
    // collider have to be searched again.
    colliderChanged(id.index, shapes_[id.index].bounds);
}

Aabb PhysicsWorld::colliderBounds(ColliderId id) const {
    const ColliderSlot* slot = liveCollider(id);
    if (!slot || shapes_[id.index].isEmpty()) return {};
    return shapes_[id.index].bounds;
}

// Reads the pairs of the last step, so moves and deletions made since then do not show until the
// next one. Trigger partners come first, and the result is cut off without notice when `out` is
// full.
std::size_t PhysicsWorld::partnersOf(ColliderId id, std::span<Partner> out) const {
    std::size_t n = 0;
    auto scan = [&](const PairTracker& tracker, bool trigger) {
        for (const TrackedPair& p : tracker.pairs()) {
            if (n == out.size()) return;
            if (p.a == id) out[n++] = {p.b, trigger};
            else if (p.b == id) out[n++] = {p.a, trigger};
        }
    };
    scan(triggerPairs_, true);
    scan(contactPairs_, false);
    return n;
}

void* PhysicsWorld::user(ColliderId id) const {
    const ColliderSlot* slot = liveCollider(id);
    return slot ? slot->user : nullptr;
}

// Recomputes the shape relative to the body from definition and pose. placeShape has to follow,
// since the placed shape is not touched here.
void PhysicsWorld::rebuildShape(uint32_t index) {
    const ColliderSlot& slot = colliders_[index];
    WorldShape local = WorldShape::make(slot.def, slot.pose);
    if (sameShape(local, localShapes_[index])) return;
    // The last step's lazy contacts of this slot are measured from its shape as it was.
    contactPairs_.resolvePairsOf(index, ContactMeasure(*this));
    localShapes_[index] = local;
}

// Sets the world shape from the local shape and the body's origin. An unchanged shape still goes
// to syncProxy, because the collider may have been created, enabled or moved to the other tree
// without moving in space.
void PhysicsWorld::placeShape(uint32_t index, Vec2 displacement) {
    WorldShape placed = localShapes_[index].translated(bodyOrigin(index));
    if (sameShape(placed, shapes_[index])) {
        syncProxy(index, displacement);
        return;
    }
    Aabb before = shapes_[index].bounds;
    shapes_[index] = placed;
    // The broad phase first: a move within the new box then wakes from that box.
    syncProxy(index, displacement);
    colliderChanged(index, before);
}

// Without updateBroadPhase only the shapes move, while the trees and the change list keep the old
// place. The caller then owes a syncProxy and a colliderChanged for each collider before others
// search for it.
void PhysicsWorld::placeBodyShapes(uint32_t index, Vec2 displacement, bool updateBroadPhase) {
    if (updateBroadPhase) {
        for (uint32_t c = bodies_[index].firstCollider; c != kNone; c = colliders_[c].nextInBody)
            placeShape(c, displacement);
        return;
    }
    // Within a dynamic body's passes: integrateDynamic reports the change once, at the end.
    Vec2 origin = bodies_[index].position;
    for (uint32_t c = bodies_[index].firstCollider; c != kNone; c = colliders_[c].nextInBody)
        shapes_[c] = localShapes_[c].translated(origin);
}

// Brings the broad phase in line with the collider's state: it removes a proxy that is unwanted or
// in the wrong tree, then creates or moves one as needed. It can be called at any time and does
// nothing when all is in order. Creating and removing are reported through colliderChanged; a mere
// move is left to the caller.
void PhysicsWorld::syncProxy(uint32_t index, Vec2 displacement) {
    ColliderSlot& slot = colliders_[index];
    const WorldShape& shape = shapes_[index];
    bool wanted = slot.alive && slot.enabled && !shape.isEmpty();
    bool moving = onMovingBody(index);
    if (slot.proxy != AabbTree::kNull && (!wanted || slot.inMovingTree != moving)) {
        if (slot.inMovingTree) {
            movingTree_.destroyProxy(slot.proxy);
            // The neighbour entry goes back to the free list once its links are cut, so other
            // colliders do not keep pointing to an entry that a new owner will take over.
            movingLinks_.reset(slot.neighbours, kNone);
            freeNeighbours_.push_back(slot.neighbours);
            slot.neighbours = -1;
        } else {
            staticTree_.destroyProxy(slot.proxy);
            ++staticVersion_;
        }
        // Cleared before the report, as wakeAroundMove reads the box of a proxy that is set.
        slot.proxy = AabbTree::kNull;
        colliderChanged(index, shape.bounds);
    }
    if (!wanted) return;
    if (!moving) {
        if (slot.proxy == AabbTree::kNull) {
            slot.proxy = staticTree_.createProxy(shape.bounds, index);
            slot.inMovingTree = false;
            ++staticVersion_;
            colliderChanged(index, shape.bounds);
        } else if (!sameBox(staticTree_.box(slot.proxy), shape.bounds)) {
            staticTree_.moveProxy(slot.proxy, shape.bounds);
            // Outdates the neighbour lists, which hold copies of static bounds.
            ++staticVersion_;
        }
        return;
    }
    // The usual case for a moving collider: it is still inside its padded box, so tree, links and
    // restFree all stay valid.
    if (slot.proxy != AabbTree::kNull && movingTree_.box(slot.proxy).contains(shape.bounds)) return;
    // Padded, and stretched twice the last move ahead, as the body is likely to go on that way;
    // a teleport (a move longer than kMaxPredictedMove) predicts nothing.
    Aabb fat = shape.bounds.expanded(kFatMargin);
    bool predictable = isFinite(displacement) && displacement.sqrMagnitude() < kMaxPredictedMove * kMaxPredictedMove;
    // A move of 0.1 to the right stretches the right side by 0.2 and leaves the left side with the
    // margin alone.
    Vec2 ahead = predictable ? displacement * 2.0f : Vec2{};
    (ahead.x < 0.0f ? fat.min.x : fat.max.x) += ahead.x;
    (ahead.y < 0.0f ? fat.min.y : fat.max.y) += ahead.y;
    // The box is about to change, so what was known about resting bodies inside the old one no
    // longer holds.
    slot.restFree = false;
    if (slot.proxy == AabbTree::kNull) {
        slot.proxy = movingTree_.createProxy(fat, index);
        slot.inMovingTree = true;
        if (freeNeighbours_.empty()) {
            slot.neighbours = static_cast<int32_t>(neighbours_.size());
            neighbours_.emplace_back();
        } else {
            slot.neighbours = freeNeighbours_.back();
            freeNeighbours_.pop_back();
        }
        // A recycled entry may hold the list of another collider; version 0 marks it as never
        // gathered.
        neighbours_[static_cast<std::size_t>(slot.neighbours)].version = 0;
        linkMoving(index);
        colliderChanged(index, shape.bounds);
    } else {
        movingTree_.moveProxy(slot.proxy, fat);
        linkMoving(index);
    }
}

// --- Settings ---

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!isFinite(gravity)) return;
    gravity_ = gravity;
    // A resting body skips its step as long as its inputs are unchanged, and gravity is one of
    // them.
    wakeAll();
}

bool PhysicsWorld::layerCollides(uint32_t a, uint32_t b) const {
    return ((collisionMasks_[clampLayer(a)] >> clampLayer(b)) & 1u) != 0;
}

// Collision is symmetric, so both masks are edited: for layers 1 and 3 these are bit 3 of mask 1
// and bit 1 of mask 3. No collider counts as changed by this, so searchAll_ is set to stop
// findPairs from carrying pairs over under the old masks.
void PhysicsWorld::setLayerCollision(uint32_t a, uint32_t b, bool collides) {
    a = clampLayer(a);
    b = clampLayer(b);
    wakeAll();
    searchAll_ = true;
    if (collides) {
        collisionMasks_[a] |= 1u << b;
        collisionMasks_[b] |= 1u << a;
    } else {
        collisionMasks_[a] &= ~(1u << b);
        collisionMasks_[b] &= ~(1u << a);
    }
}

uint32_t PhysicsWorld::collisionMask(uint32_t layer) const { return collisionMasks_[clampLayer(layer)]; }

// --- Queries ---

bool PhysicsWorld::passes(const ColliderInfo& info, const QueryFilter& filter) const {
    // Queries use the filter's own layer mask; the layer collision table plays no part here.
    return ((filter.layerMask >> info.layer) & 1u) != 0 && (!info.isTrigger || filter.hitTriggers) &&
           (!filter.ignoreBody.isValid() || info.body != filter.ignoreBody.index);
}

// A list of one keeps just the nearest hit. `hit` is written only on success.
bool PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter, RayHit& hit) const {
    RayHit found;
    std::size_t count = raycastAll(origin, direction, distance, filter, std::span<RayHit>(&found, 1));
    if (count == 0) return false;
    hit = found;
    return true;
}

// Fills `out` with the nearest hits in order of distance and returns how many there are. The
// search shortens once the list is full, since a farther hit could not enter it. A zero direction,
// or a distance that is zero, negative or not finite, gives no hits.
std::size_t PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                                     std::span<RayHit> out) const {
    Vec2 d = direction.normalized();
    if (out.empty() || d == Vec2{} || !isFinite(origin) || !(distance > 0.0f) || !std::isfinite(distance)) return 0;
    std::size_t count = 0;
    auto visit = [&](uint32_t c, float maxFraction) -> float {
        const ColliderInfo& info = info_[c];
        if (!passes(info, filter)) return maxFraction;
        float reach = count == out.size() ? out[count - 1].distance : distance;
        ShapeRayResult r = rayCastShape(shapes_[c], origin, d, reach);
        if (!r.hit) return maxFraction;
        RayHit hit{colliderHandle(c), r.point, r.normal, r.distance, r.distance / distance, info.oneWay};
        insertNearest(out, count, hit, false);
        // Tells the tree how much of the ray still matters. For a ray of length 10 and a full list
        // whose last hit is at 4, this is 0.4; with room left in the list the whole ray counts.
        return count == out.size() ? out[count - 1].distance / distance : 1.0f;
    };
    Vec2 delta = d * distance;
    staticTree_.rayCast(origin, delta, 1.0f, visit);
    // Starts from the limit reached in the static tree, so a near wall spares the search behind
    // it.
    movingTree_.rayCast(origin, delta, count == out.size() ? out[count - 1].distance / distance : 1.0f, visit);
    return count;
}

// Casts the body's enabled colliders along the direction without moving it, and merges their hits
// into one list that holds each target once, at its nearest distance. A distance of zero is
// allowed and tests the present place; the fraction is then set to 0, which avoids dividing by
// zero.
std::size_t PhysicsWorld::sweep(BodyId id, Vec2 direction, float distance, const QueryFilter& filter,
                                std::span<CastHit> out) const {
    const BodySlot* body = liveBody(id);
    Vec2 d = direction.normalized();
    if (!body || out.empty() || d == Vec2{} || !(distance >= 0.0f) || !std::isfinite(distance)) return 0;
    std::size_t count = 0;
    for (uint32_t c = body->firstCollider; c != kNone; c = colliders_[c].nextInBody) {
        const WorldShape& moving = shapes_[c];
        if (!colliders_[c].enabled || (info_[c].isTrigger && !filter.hitTriggers) || moving.isEmpty()) continue;
        Aabb swept = moving.bounds.swept(d * distance);
        forEachCandidate(swept, [&](uint32_t t, bool padded) {
            const ColliderInfo& target = info_[t];
            if (target.body == id.index || !passes(target, filter)) return true;
            if (padded && !shapes_[t].bounds.overlaps(swept)) return true;
            float reach = count == out.size() ? out[count - 1].distance : distance;
            ShapeCastResult r = castShape(moving, shapes_[t], d, reach);
            // A one-way collider the shape is already inside is being passed (from the side or
            // from below): it neither stops nor lifts the body.
            if (!r.hit || (target.oneWay && r.overlap)) return true;
            CastHit hit{
                colliderHandle(t), r.point, r.normal, r.distance, distance > 0.0f ? r.distance / distance : 0.0f,
                target.oneWay};
            insertNearest(out, count, hit, true);
            return true;
        });
    }
    return count;
}

std::size_t PhysicsWorld::overlapPoint(Vec2 point, const QueryFilter& filter, std::span<ColliderId> out) const {
    if (out.empty() || !isFinite(point)) return 0;
    std::size_t count = 0;
    // A box of no size finds the candidates, and the exact shape test decides, so padded boxes
    // need no test of their own. Results come in tree order, static colliders first, and are not
    // sorted.
    forEachCandidate(Aabb{point, point}, [&](uint32_t t, bool) {
        if (count == out.size()) return false;
        if (passes(info_[t], filter) && shapeContainsPoint(shapes_[t], point)) out[count++] = colliderHandle(t);
        return count < out.size();
    });
    return count;
}

// Finds colliders that overlap or just touch the given shape, as a distance of zero is accepted.
// The bounds are compared before the costlier shape test for padded candidates only, since the
// static tree has already compared exact ones.
std::size_t PhysicsWorld::overlapShape(const ShapeDef& shape, const Pose& pose, const QueryFilter& filter,
                                       std::span<ColliderId> out) const {
    WorldShape probe = WorldShape::make(shape, pose);
    if (out.empty() || probe.isEmpty()) return 0;
    std::size_t count = 0;
    forEachCandidate(probe.bounds, [&](uint32_t t, bool padded) {
        if (count == out.size()) return false;
        if (!passes(info_[t], filter) || (padded && !shapes_[t].bounds.overlaps(probe.bounds))) return true;
        if (shapeDistance(probe, shapes_[t], 0.0f).distance <= 0.0f) out[count++] = colliderHandle(t);
        return count < out.size();
    });
    return count;
}

// --- Simulation ---

void PhysicsWorld::step(float dt) {
    // Static geometry changes rarely but in bulk (a level loads): re-lay its tree out once the
    // incremental changes amount to a quarter of it (about 4 ms for 20,000 colliders).
    if (staticTree_.changesSinceRebuild() > std::max(kMinChangesForRebuild, staticTree_.proxyCount() / 4)) {
        // The limit is the larger of 64 and a quarter of the tree: 100 colliders rebuild after
        // more than 64 changes, 20,000 after more than 5,000. Neighbour lists hold collider slots,
        // not tree nodes, so they outlive the rebuild.
        staticTree_.rebuild();
    }
    // With a dt that is zero, negative or not finite nothing moves and forces stay pending, but
    // the pairs are still brought up to date below.
    if (dt > 0.0f && std::isfinite(dt)) {
        // Kinematic bodies first, so dynamic bodies meet them where they are this step.
        for (uint32_t index : movingBodies_) {
            BodySlot& body = bodies_[index];
            if (body.type != BodyType::Kinematic) continue;
            // A kinematic body is not swept: it goes to its target, or as far as its velocity
            // takes it, through anything in the way.
            Vec2 target = body.hasMoveTarget ? body.moveTarget : body.position + body.velocity * dt;
            if (target != body.position && isFinite(target)) {
                Vec2 displacement = target - body.position;
                body.position = target;
                placeBodyShapes(index, displacement);
            }
            body.hasMoveTarget = false;
            body.force = {};
        }
        for (uint32_t index : movingBodies_) {
            BodySlot& body = bodies_[index];
            if (body.type != BodyType::Dynamic) continue;
            // Still resting: this step would repeat the last one, which changed nothing.
            if (body.restProxy != AabbTree::kNull && sameBits(body.restDt, dt)) continue;
            // Removes the old rest entry, since integrateDynamic creates a new one if the body
            // comes to rest again. A body pushed by a later one in this loop acts on its new
            // velocity in the next step.
            wakeBody(index);
            integrateDynamic(index, dt);
            body.hasMoveTarget = false;
            body.force = {};
        }
    }
    findPairs();
}

// Moves one dynamic body: it works out the displacement, sweeps it up to the next surface, answers
// the hit and goes on with what is left. Shapes follow the body within the passes, while trees and
// change list are updated once at the end. The body must not have a rest entry on entry; it gets
// one here if nothing came of the step.
void PhysicsWorld::integrateDynamic(uint32_t index, float dt) {
    BodySlot& body = bodies_[index];
    Vec2 v = body.velocity;
    const Vec2 startVelocity = v;
    const bool targeted = body.hasMoveTarget;
    const bool forced = targeted || body.force != Vec2{};
    Vec2 displacement;
    float timeLeft = dt;
    if (targeted) {
        displacement = body.moveTarget - body.position;
    } else {
        float inverseMass = 1.0f / std::max(body.mass, kMinMass);
        // Velocity is updated before the displacement is taken from it, so gravity acts within the
        // same step. Dividing by 1 + drag * dt cannot reverse the velocity however large the drag:
        // drag 1 at dt 0.25 leaves 80 percent, drag 100 about 4 percent.
        v += (gravity_ * body.gravityScale + body.force * inverseMass) * dt;
        v *= 1.0f / (1.0f + std::max(body.linearDrag, 0.0f) * dt);
        displacement = v * dt;
    }
    const Vec2 start = body.position;
    const Aabb startBounds = bodyBounds(index);
    // Everything this step's sweeps looked at lies in here.
    Aabb covered = startBounds;
    pushedOther_ = false;
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        float length = displacement.magnitude();
        if (!(length > kMinMove)) break;
        Vec2 direction = displacement / length;
        SolverHit hit = firstSolverHit(index, direction, length, covered);
        if (!hit.hit) {
            body.position += displacement;
            break;
        }
        float travel = 0.0f;
        if (hit.overlap) {
            // Already inside the other shape: the body is lifted out along the normal and a little
            // beyond. No time is used up, so the full displacement is left for the next pass.
            body.position += hit.normal * (hit.penetration + kSolverSkin);
        } else {
            // Stop kSolverSkin short of the surface, measured along its normal.
            float approach = std::max(-direction.dot(hit.normal), 1e-3f);
            travel = std::max(0.0f, hit.distance - kSolverSkin / approach);
            body.position += direction * travel;
        }
        // The next sweep starts from shapes_, so these have to be at the new position first.
        placeBodyShapes(index, {}, false);
        respond(index, v, hit);
        float used = travel / length;
        if (targeted) {
            // A move to a target slides along the surface: with (1, -1) left and a normal of (0,
            // 1), the part into the surface is removed and (1, 0) remains.
            Vec2 rest = displacement * (1.0f - used);
            float into = rest.dot(hit.normal);
            if (into < 0.0f) rest -= hit.normal * into;
            displacement = rest;
        } else {
            // Otherwise the rest of the time is spent with the velocity after the hit. If 0.04 of
            // a length of 0.1 was travelled at dt 0.02, 40 percent is used and 0.012 s is left.
            timeLeft *= 1.0f - used;
            displacement = v * timeLeft;
        }
    }
    body.velocity = v;
    // The passes already placed the shapes; a move is reported once, from where it began.
    const Vec2 moveMade = body.position - start;
    bool moved = !sameBits(body.position, start);
    for (uint32_t c = body.firstCollider; c != kNone; c = colliders_[c].nextInBody) {
        shapes_[c] = localShapes_[c].translated(body.position);
        syncProxy(c, moveMade);
        // The bounds of the whole body at the start stand for where this collider was, so the
        // wake-up covers at least its old place.
        if (moved) colliderChanged(c, startBounds);
    }
    // A force or a move target lasts one step, so a step that had one says nothing about the next.
    // Pushing another body also rules out rest, since the push would have to be repeated.
    if (!moved && !forced && !pushedOther_ && sameBits(v, startVelocity)) {
        // The same inputs would give the same step again: rest until something changes.
        body.restProxy = restingTree_.createProxy(covered, index);
        movingTree_.query(covered, [&](uint32_t c) {
            // These colliders may have noted that nothing rests in their broad-phase box. That is
            // no longer true, and left standing it would let them move here without waking this
            // body.
            colliders_[c].restFree = false;
            return true;
        });
        body.restDt = dt;
    } else if (!moved && !sameBits(v, startVelocity)) {
        // Bodies that meet this one read its velocity.
        wakeAround(startBounds);
    }
}

// Finds the first solid thing in the way of any of the body's colliders. The reach passed to the
// cast shrinks to the best distance so far, and `covered` grows by each swept box whether or not
// it hits. Without a hit the result has `hit` false and the full distance.
PhysicsWorld::SolverHit PhysicsWorld::firstSolverHit(uint32_t index, Vec2 direction, float distance,
                                                     Aabb& covered) {
    SolverHit best;
    best.distance = distance;
    const BodySlot& body = bodies_[index];
    for (uint32_t c = body.firstCollider; c != kNone; c = colliders_[c].nextInBody) {
        const ColliderInfo& own = info_[c];
        const WorldShape& moving = shapes_[c];
        if (!colliders_[c].enabled || own.isTrigger || moving.isEmpty()) continue;
        Aabb swept = moving.bounds.swept(direction * distance);
        covered = covered.merged(swept);
        // In any order: the nearest hit wins, ties by penetration and then index.
        auto consider = [&](uint32_t t, bool padded) {
            const ColliderInfo& target = info_[t];
            if (target.body == index || target.isTrigger || !layerCollides(own.layer, target.layer) ||
                (padded && !shapes_[t].bounds.overlaps(swept))) {
                return true;
            }
            ShapeCastResult r = castShape(moving, shapes_[t], direction, best.distance);
            if (!r.hit) return true;
            // One-way platforms stop only a body falling onto their top face from outside.
            if (target.oneWay && (r.overlap || direction.y >= 0.0f || r.normal.y < kOneWayTopNormalY)) return true;
            bool better = !best.hit || r.distance < best.distance ||
                          (r.distance == best.distance && (r.penetration > best.penetration ||
                                                           (r.penetration == best.penetration && t < best.collider)));
            if (better) best = {true, r.overlap, r.distance, r.penetration, r.normal, t};
            return true;
        };
        // Static bounds were already tested exactly, so there is nothing to recheck; the moving
        // candidates come from padded boxes or links and are.
        forEachStaticNear(c, swept, [&](uint32_t t, const StaticNeighbour*) { return consider(t, false); });
        // The nearest hit is searched with a shrinking reach, so near-ties go to the collider met
        // first: the moving candidates are met in the tree's order.
        forEachMovingNear(c, swept, true, [&](uint32_t t) { return consider(t, true); });
    }
    return best;
}

// Answers a hit by changing velocities only; the positions are the caller's work. The normal
// points towards this body, so a negative approach means the two are closing in. A kinematic
// target counts with its stored velocity, even when a move target placed it, and is not pushed
// back.
void PhysicsWorld::respond(uint32_t index, Vec2& v, const SolverHit& hit) {
    BodySlot& self = bodies_[index];
    uint32_t targetBody = info_[hit.collider].body;
    BodySlot* other =
        targetBody != kNone && bodies_[targetBody].type != BodyType::Static ? &bodies_[targetBody] : nullptr;
    Vec2 n = hit.normal;
    Vec2 otherVelocity = other ? other->velocity : Vec2{};
    float approach = (v - otherVelocity).dot(n);
    // Already separating or sliding along: an answer here would pull the body back to the surface.
    if (approach >= 0.0f) return;
    float bounciness =
        other && other->type == BodyType::Dynamic ? std::max(self.bounciness, other->bounciness) : self.bounciness;
    float restitution = -approach > kBounceThreshold ? std::max(bounciness, 0.0f) : 0.0f;
    float gained;  // normal speed change of this body, world units / s
    if (other && other->type == BodyType::Dynamic) {
        float inverseSelf = 1.0f / std::max(self.mass, kMinMass);
        float inverseOther = 1.0f / std::max(other->mass, kMinMass);
        // With equal masses of 1, restitution 0.5 and an approach of -5 the impulse is 3.75: this
        // body goes from -5 to -1.25 along the normal and a resting other to -3.75, so they part
        // at 2.5, half the speed of impact.
        float impulse = -(1.0f + restitution) * approach / (inverseSelf + inverseOther);
        gained = impulse * inverseSelf;
        other->velocity -= n * (impulse * inverseOther);
        pushedOther_ = true;
        // The other body may be resting and would skip its step with the new velocity; those
        // around it read that velocity too.
        bodyChanged(targetBody);
    } else {
        // A static or kinematic target takes no part of the change: an approach of -5 with
        // restitution 0.5 gains 7.5, and the body leaves at 2.5.
        gained = -(1.0f + restitution) * approach;
    }
    v += n * gained;
    // Coulomb friction: the sliding speed drops by at most friction times the normal change.
    Vec2 relative = v - otherVelocity;
    // Taking out the part along the normal leaves the sliding motion. The target's velocity from
    // before the push will do, as the push changed it along the normal only.
    Vec2 sliding = relative - n * relative.dot(n);
    float slidingSpeed = sliding.magnitude();
    float drop = std::max(self.friction, 0.0f) * gained;
    // With friction 0.5 and a gain of 0.2 the drop is 0.1: sliding at 1 falls to 0.9, sliding at
    // 0.05 stops. The first case also takes a sliding speed of zero, which the division could not.
    v -= slidingSpeed <= drop ? sliding : sliding * (drop / slidingSpeed);
}

// Tests one pair exactly and adds it to the trigger or the contact pairs. Layers and bodies must
// have been checked by the caller. The lower slot comes first whichever side searched, so the same
// two colliders give the same pair and the same normal in each step.
void PhysicsWorld::addPairIfTouching(uint32_t self, uint32_t other) {
    uint32_t low = std::min(self, other);
    uint32_t high = std::max(self, other);
    TrackedPair pair{colliderHandle(low), colliderHandle(high), colliders_[low].user, colliders_[high].user};
    // Trigger reports carry no normal or point.
    if (info_[self].isTrigger || info_[other].isTrigger) {
        // Triggers need a real overlap, whereas solid contacts below are accepted across a gap of
        // kContactGap.
        if (shapesOverlap(shapes_[low], shapes_[high])) triggerPairs_.add(pair);
        return;
    }
    // Most contacts are boxes on boxes, and most last many steps while only their enter and exit
    // reports carry the normal and point: measure those when a report needs them.
    if (!info_[low].oneWay && !info_[high].oneWay) {
        Reach reach = boxReach(shapes_[low], shapes_[high], kContactGap);
        if (reach == Reach::Beyond) return;
        if (reach == Reach::Within) {
            pair.lazy = true;
            // The bodies may have moved by the time a report asks for the normal, so the origins
            // are kept to rebuild the shapes as they are now.
            pair.originA = bodyOrigin(low);
            pair.originB = bodyOrigin(high);
            contactPairs_.add(pair);
            return;
        }
    }
    ShapeDistanceResult r = shapeDistance(shapes_[low], shapes_[high], kContactGap);
    pair.normal = r.normal;
    pair.point = r.point;
    if (r.distance > kContactGap) return;
    // A one-way platform touches only what is above it and not inside it.
    if (info_[low].oneWay && (r.distance < 0.0f || -r.normal.y < kOneWayContactNormalY)) return;
    if (info_[high].oneWay && (r.distance < 0.0f || r.normal.y < kOneWayContactNormalY)) return;
    contactPairs_.add(pair);
}

// Does the same for a cached static neighbour, reading the copy in the list in place of the
// collider arrays. It covers plain boxes, which their bounds describe completely, and passes other
// shapes and one-way colliders on. The copy is current because a change to a static collider
// outdates the list.
void PhysicsWorld::addPairIfTouching(uint32_t self, const StaticNeighbour& other) {
    const WorldShape& shape = shapes_[self];
    const ColliderInfo& own = info_[self];
    if (!shape.isBox || !other.isBox || own.oneWay || other.info.oneWay) {
        addPairIfTouching(self, other.collider);
        return;
    }
    bool selfLow = self < other.collider;
    ColliderId selfHandle = colliderHandle(self);
    ColliderId otherHandle{other.collider, other.generation};
    void* selfUser = colliders_[self].user;
    TrackedPair pair = selfLow ? TrackedPair{selfHandle, otherHandle, selfUser, other.user}
                               : TrackedPair{otherHandle, selfHandle, other.user, selfUser};
    // What addPairIfTouching(self, other.collider) decides for two boxes.
    if (own.isTrigger || other.info.isTrigger) {
        if (shape.bounds.overlaps(other.box)) triggerPairs_.add(pair);
        return;
    }
    Reach reach = selfLow ? boxReach(shape.bounds, other.box, kContactGap) : boxReach(other.box, shape.bounds, kContactGap);
    if (reach == Reach::Beyond) return;
    // Too close to the limit for the quick test, so the full measurement decides.
    if (reach == Reach::Unsure) {
        addPairIfTouching(self, other.collider);
        return;
    }
    pair.lazy = true;
    pair.originA = selfLow ? bodyOrigin(self) : other.origin;
    pair.originB = selfLow ? other.origin : bodyOrigin(self);
    contactPairs_.add(pair);
}

// Adds the pairs of one moving collider with static and moving ones in reach. `all` says that
// every moving collider searches in this step; otherwise only the changed ones do. A moving
// collider has a body, so a target without one is never mistaken for part of the same body.
void PhysicsWorld::searchFromMoving(uint32_t c, bool all) {
    const ColliderInfo& self = info_[c];
    Aabb reach = shapes_[c].bounds.expanded(kContactGap);
    auto consider = [&](uint32_t t, bool moving) {
        const ColliderInfo& other = info_[t];
        // A pair of two searching moving colliders is handled once, from the lower index; an
        // unchanged moving collider does not search, so its changed partner handles the pair.
        if (other.body == self.body || (moving && t < c && (all || other.changed))) return true;
        if (!layerCollides(self.layer, other.layer) || (moving && !shapes_[t].bounds.overlaps(reach))) return true;
        addPairIfTouching(c, t);
        return true;
    };
    forEachStaticNear(c, reach, [&](uint32_t t, const StaticNeighbour* near) {
        if (!near) return consider(t, false);
        if (near->info.body != self.body && layerCollides(self.layer, near->info.layer)) addPairIfTouching(c, *near);
        return true;
    });
    forEachMovingNear(c, reach, false, [&](uint32_t t) { return consider(t, true); });
}

// Finds the moving colliders that touch a changed static one. Only the moving tree is asked, so
// two static colliders never form a pair.
void PhysicsWorld::searchFromStatic(uint32_t c) {
    const ColliderInfo& self = info_[c];
    const Aabb& box = shapes_[c].bounds;
    // Wide enough to hold every moving collider whose own search (the test below) would find
    // this one, float rounding of the reach included.
    float scale = std::max({std::fabs(box.min.x), std::fabs(box.min.y), std::fabs(box.max.x), std::fabs(box.max.y)});
    Aabb wide = box.expanded(2.0f * kContactGap + 4.0f * FLT_EPSILON * scale);
    movingTree_.query(wide, [&](uint32_t t) {
        const ColliderInfo& other = info_[t];
        // Changed moving colliders search for themselves and find this one.
        if (other.changed || other.body == self.body || !layerCollides(self.layer, other.layer)) return true;
        // The moving side's bounds are grown, just as in searchFromMoving, so that a pair is found
        // or missed alike from either side.
        if (!box.overlaps(shapes_[t].bounds.expanded(kContactGap))) return true;
        addPairIfTouching(t, c);
        return true;
    });
}

// Brings the touching pairs up to date and turns the differences into events, which replace those
// of the last step. Either every moving collider searches, or untouched pairs are carried over and
// only the changed colliders search. The carrying over must come before the first search, because
// keepIf counts what it kept as the sorted front part of the list.
void PhysicsWorld::findPairs() {
    triggerEvents_.clear();
    contactEvents_.clear();
    triggerPairs_.beginStep();
    contactPairs_.beginStep();
    // Searching from every changed collider costs about what searching from every moving one does.
    bool all = searchAll_ || changedColliders_.size() >= static_cast<std::size_t>(movingTree_.proxyCount());
    if (all) {
        for (uint32_t index : movingBodies_) {
            for (uint32_t c = bodies_[index].firstCollider; c != kNone; c = colliders_[c].nextInBody) {
                if (colliders_[c].proxy != AabbTree::kNull) searchFromMoving(c, true);
            }
        }
    } else {
        // Two colliders that have not changed touch as they did, with the same normal and point.
        // (A collider destroyed or disabled since has changed; the moving one of a pair, tested
        // first, is the likelier to have.)
        auto unchanged = [&](const TrackedPair& p) { return !info_[p.b.index].changed && !info_[p.a.index].changed; };
        triggerPairs_.keepIf(unchanged);
        contactPairs_.keepIf(unchanged);
        for (uint32_t c : changedColliders_) {
            const ColliderSlot& slot = colliders_[c];
            // Destroyed and disabled colliders are in the list too. They have nothing to search,
            // but their flag has kept their old pairs from being carried over, which is what ends
            // them.
            if (!slot.alive || slot.proxy == AabbTree::kNull) continue;
            if (slot.inMovingTree) {
                searchFromMoving(c, false);
            } else {
                searchFromStatic(c);
            }
        }
    }
    // The flags are cleared after the last search, since the searches read them to decide which
    // side adds a pair.
    for (uint32_t c : changedColliders_) info_[c].changed = false;
    changedColliders_.clear();
    searchAll_ = false;
    triggerPairs_.finish(triggerEvents_);
    contactPairs_.finish(contactEvents_, ContactMeasure(*this));
}

// Measures a lazy contact either from the current shapes or from the local ones put back at the
// stored origins. The second way needs the local shapes of that time, which is why rebuildShape
// resolves a slot's pairs before it replaces one.
void PhysicsWorld::ContactMeasure::resolve(TrackedPair& pair, bool now) const {
    const PhysicsWorld& w = world_;
    ShapeDistanceResult r;
    if (now) {
        r = shapeDistance(w.shapes_[pair.a.index], w.shapes_[pair.b.index], kContactGap);
    } else {
        // Placed as they were: the same arithmetic as placeShape's, so the same shapes.
        r = shapeDistance(w.localShapes_[pair.a.index].translated(pair.originA),
                          w.localShapes_[pair.b.index].translated(pair.originB), kContactGap);
    }
    pair.normal = r.normal;
    pair.point = r.point;
    pair.lazy = false;
}

// --- Change tracking ---

void PhysicsWorld::colliderChanged(uint32_t index, const Aabb& before) {
    ColliderInfo& info = info_[index];
    // Static neighbour lists copy what they keep of a static collider.
    if (!colliders_[index].inMovingTree) ++staticVersion_;
    // The flag keeps a collider from being listed twice, however often it changes between two
    // steps.
    if (!info.changed) {
        info.changed = true;
        changedColliders_.push_back(index);
    }
    // Bodies resting near the old place may have lost their support, those near the new one may be
    // hit, so both are woken.
    wakeAroundMove(index, before, shapes_[index].bounds);
    if (info.body != kNone) wakeBody(info.body);
}

// Wakes the bodies whose rest area meets the collider's old or new bounds. Overlapping bounds are
// merged into one query, which may wake a few more than needed. For a jump from x = 0 to x = 100
// they are asked separately, so that bodies in between stay at rest.
void PhysicsWorld::wakeAroundMove(uint32_t index, const Aabb& before, const Aabb& now) {
    ColliderSlot& slot = colliders_[index];
    const bool merge = before.overlaps(now);
    const bool padded = slot.inMovingTree && slot.proxy != AabbTree::kNull;
    if (!padded || !movingTree_.box(slot.proxy).contains(before) || !movingTree_.box(slot.proxy).contains(now)) {
        if (merge) {
            wakeAround(before.merged(now));
        } else {
            wakeAround(before);
            wakeAround(now);
        }
        return;
    }
    // Moves within the broad-phase box: while nothing rests in that box, nothing is to wake.
    if (slot.restFree) return;
    const Aabb& fat = movingTree_.box(slot.proxy);
    const Aabb both = before.merged(now);
    wakeScratch_.clear();
    // Stays true if every resting body found in the broad-phase box is about to be woken. Later
    // moves within that box can then skip the query, until the box changes or a body comes to rest
    // there.
    bool restFree = true;
    restingTree_.query(fat, [&](uint32_t body) {
        const Aabb& rest = restingTree_.box(bodies_[body].restProxy);
        if (merge ? rest.overlaps(both) : rest.overlaps(before) || rest.overlaps(now)) {
            wakeScratch_.push_back(body);
        } else {
            restFree = false;
        }
        return true;
    });
    // Waking removes entries from restingTree_, so it waits until the query over that tree has
    // ended.
    for (uint32_t body : wakeScratch_) wakeBody(body);
    slot.restFree = restFree;
}

// For changes to the body itself, such as its velocity or mass: it wakes the body and those
// resting near its colliders. The colliders are not listed for the pair search, as their shapes
// have not moved.
void PhysicsWorld::bodyChanged(uint32_t index) {
    wakeBody(index);
    for (uint32_t c = bodies_[index].firstCollider; c != kNone; c = colliders_[c].nextInBody)
        wakeAround(shapes_[c].bounds);
}

// Ends the rest of a body by removing its entry, after which the next step integrates it again.
// Calling it for a body that is awake does nothing.
void PhysicsWorld::wakeBody(uint32_t index) {
    BodySlot& body = bodies_[index];
    if (body.restProxy == AabbTree::kNull) return;
    restingTree_.destroyProxy(body.restProxy);
    body.restProxy = AabbTree::kNull;
}

void PhysicsWorld::wakeAround(const Aabb& box) {
    if (restingTree_.proxyCount() == 0) return;
    wakeScratch_.clear();
    restingTree_.query(box, [&](uint32_t body) {
        wakeScratch_.push_back(body);
        return true;
    });
    for (uint32_t body : wakeScratch_) wakeBody(body);
}

// The list of moving bodies is enough, as rest entries are made for dynamic bodies alone.
void PhysicsWorld::wakeAll() {
    for (uint32_t index : movingBodies_) wakeBody(index);
}

Aabb PhysicsWorld::bodyBounds(uint32_t index) const {
    uint32_t c = bodies_[index].firstCollider;
    // A body without colliders counts as a point at its position, so it can still come to rest and
    // be given an area.
    if (c == kNone) return Aabb{bodies_[index].position, bodies_[index].position};
    Aabb box = shapes_[c].bounds;
    for (c = colliders_[c].nextInBody; c != kNone; c = colliders_[c].nextInBody) box = box.merged(shapes_[c].bounds);
    return box;
}

}  // namespace bm::physics
