/*
 * Bridges scene components and the physics world. Each registered collider has a slot in a table,
 * and the world carries the slot's number as its user value, so that hits and events can be turned
 * back into components. Moved objects are pushed into the world by sync() before a query or a
 * step. A fixed step then moves the world, copies body positions back to their objects and
 * delivers the trigger and contact reports, in that order.
 */
#include "core/bodies/physics_2d.h"
#include "core/data/read_json_file.h"

#include "core/bodies/platform_rider.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/bodies/collider_2d.h"
#include "core/bodies/collision_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/data/read_json_file.h"
#include "core/engine/engine.h"
#include "core/data/json_limits.h"

namespace bm {

namespace {
// Upper limit on the results of one multi-hit query, however large the caller's span is.
constexpr size_t kScratch = 256;

// The axes are copied with their scale and mirroring, which a position and an angle alone would
// lose.
physics::Pose poseOf(const GameObject& o) {
    Affine2 m = o.transform().worldMatrix();
    physics::Pose p;
    p.position = m.translation;
    p.xAxis = m.xAxis;
    p.yAxis = m.yAxis;
    return p;
}

// Any other text, a misspelt one included, gives a Dynamic body.
physics::BodyType toWorld(const std::string& type) {
    if (type == "Kinematic") return physics::BodyType::Kinematic;
    if (type == "Static") return physics::BodyType::Static;
    return physics::BodyType::Dynamic;
}
}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
    world_.reserve(1024, 8192);
    slots_.reserve(8192);
    movedScratch_.reserve(4096);
    // Resized rather than reserved, because the world writes its results straight into these
    // elements through spans.
    castScratch_.resize(kScratch);
    rayScratch_.resize(kScratch);
    overlapScratch_.resize(kScratch);
    receivers_.reserve(64);
    partnerScratch_.resize(kScratch);
}

bool Physics2D::loadContent(const std::filesystem::path& contentRoot, std::string& error) {
    const auto file = contentRoot / "physics.json";
    std::error_code ec;
    // No physics.json is no error: the world keeps the settings it has. The error_code overload
    // does not throw, and a path that cannot be checked counts as missing.
    return !std::filesystem::exists(file, ec) || loadSettings(file, error);
}

// Settings take effect as they are read, so a failure in a later field leaves the earlier ones
// applied: a bad third pair keeps the new gravity and the first two pairs.
bool Physics2D::loadSettings(const std::filesystem::path& file, std::string& error) {
    nlohmann::json j;
    if (!readJsonFile(file, j, error)) return false;
    auto fail = [&](const std::string& field, const std::string& why) {
        error = file.string() + ": field '" + field + "': " + why;
        return false;
    };
    if (!j.is_object()) return fail("", "not a JSON object");
    for (auto& [key, value] : j.items())
        if (key != "gravity" && key != "ignoreCollisions") return fail(key, "unknown field");
    if (j.contains("gravity")) {
        const auto& g = j["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
            return fail("gravity", "expected [x, y]");
        world_.setGravity({jsonFloat(g[0]), jsonFloat(g[1])});
    }
    if (j.contains("ignoreCollisions")) {
        const auto& list = j["ignoreCollisions"];
        if (!list.is_array()) return fail("ignoreCollisions", "expected a list of [layer, layer] pairs");
        for (const auto& pair : list) {
            auto isLayer = [](const nlohmann::json& v) {
                // Layers are bits of a 32-bit mask, hence 0..31. A value written as 3.0 is
                // refused, since the parser stores it as floating point.
                return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32;
            };
            if (!pair.is_array() || pair.size() != 2 || !isLayer(pair[0]) || !isLayer(pair[1]))
                return fail("ignoreCollisions", "each entry must be [a, b] with layers 0..31, got " + jsonExcerpt(pair));
            // Entries only switch pairs off. Loading a second file does not switch a pair back on
            // because its list leaves it out.
            world_.setLayerCollision(pair[0].get<uint32_t>(), pair[1].get<uint32_t>(), false);
        }
    }
    return true;
}

bool Physics2D::layerCollides(int a, int b) const {
    return world_.layerCollides(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
}
void Physics2D::setLayerCollision(int a, int b, bool collides) {
    world_.setLayerCollision(static_cast<uint32_t>(a), static_cast<uint32_t>(b), collides);
}
uint32_t Physics2D::layerCollisionMask(int layer) const { return world_.collisionMask(static_cast<uint32_t>(layer)); }

Collider2D* Physics2D::fromUser(void* user) const {
    auto slot = reinterpret_cast<uintptr_t>(user);
    // Slots travel as their index plus one, which leaves 0 to mean no collider: slot 0 arrives as
    // 1, and with 8 slots the largest valid value is 8.
    if (slot == 0 || slot > slots_.size()) return nullptr;
    return slots_[slot - 1].collider.get();
}

Collider2D* Physics2D::colliderOf(physics::ColliderId id) const { return fromUser(world_.user(id)); }

RaycastHit2D Physics2D::convert(const physics::RayHit& h) const {
    return {colliderOf(h.collider), h.point, h.normal, h.distance, h.fraction, h.oneWay};
}

// Sends the world the new places of the objects the scene graph reports as moved. The queries
// below call it first, so an object moved earlier in the same step is tested where it is now. The
// moved objects are gathered in a buffer because they are walked twice.
void Physics2D::sync() {
    movedScratch_.clear();
    engine_.graph().drainMoved([this](GameObject& o) { movedScratch_.push_back(&o); });
    // Bodies first, so the colliders below them are placed relative to where they are now.
    for (GameObject* o : movedScratch_)
        for (auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->id())
                world_.setBodyPosition(body->id(), o->transform().position());
    for (GameObject* o : movedScratch_)
        for (auto& c : o->components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->id()) placeCollider(*col);
}

void Physics2D::placeCollider(Collider2D& c) {
    world_.setColliderPose(c.id(), poseOf(c.gameObject()));
    // The layer goes along with the pose, so a layer changed meanwhile reaches the world with the
    // next move or shape refresh.
    world_.setColliderLayer(c.id(), static_cast<uint32_t>(c.gameObject().layer));
}

physics::QueryFilter Physics2D::filter(uint32_t mask, bool triggers, const Rigidbody2D* ignore) const {
    physics::QueryFilter f{mask, triggers};
    if (ignore) f.ignoreBody = ignore->id();
    return f;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers,
                                const Rigidbody2D* ignoreBody) {
    sync();
    physics::RayHit hit;
    // An infinite or NaN length becomes a million units, which keeps the arithmetic along the ray
    // finite.
    if (!std::isfinite(distance)) distance = 1e6f;
    if (!world_.raycast(origin, direction, distance, filter(layerMask, hitTriggers, ignoreBody), hit)) return {};
    return convert(hit);
}

int Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                          uint32_t layerMask, bool hitTriggers, const Rigidbody2D* ignoreBody) {
    sync();
    if (!std::isfinite(distance)) distance = 1e6f;
    // The world fills its own hit type, so results pass through the scratch buffer and the smaller
    // of the two sizes is the limit: a span of 10 gets at most 10 hits, one of 1000 at most 256.
    size_t cap = std::min(results.size(), rayScratch_.size());
    size_t n = world_.raycastAll(origin, direction, distance, filter(layerMask, hitTriggers, ignoreBody),
                                 std::span(rayScratch_.data(), cap));
    for (size_t i = 0; i < n; ++i) results[i] = convert(rayScratch_[i]);
    return static_cast<int>(n);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
    sync();
    physics::ColliderId id;
    // There is room for one result, so when several colliders cover the point the world's order
    // decides which is returned.
    size_t n = world_.overlapPoint(point, filter(layerMask, hitTriggers), std::span(&id, 1));
    return n ? colliderOf(id) : nullptr;
}

int Physics2D::overlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results, uint32_t layerMask,
                             bool hitTriggers) {
    sync();
    physics::Pose pose;
    pose.position = centre;
    size_t cap = std::min(results.size(), overlapScratch_.size());
    size_t n = world_.overlapShape(physics::ShapeDef::circle(radius), pose, filter(layerMask, hitTriggers),
                                   std::span(overlapScratch_.data(), cap));
    for (size_t i = 0; i < n; ++i) results[i] = colliderOf(overlapScratch_[i]);
    return static_cast<int>(n);
}

int Physics2D::overlapBox(Vec2 centre, Vec2 size, float angle, std::span<Collider2D*> results, uint32_t layerMask,
                          bool hitTriggers) {
    sync();
    physics::Pose pose = physics::Pose::fromTransform(centre, angle);
    size_t cap = std::min(results.size(), overlapScratch_.size());
    size_t n = world_.overlapShape(physics::ShapeDef::box(size), pose, filter(layerMask, hitTriggers),
                                   std::span(overlapScratch_.data(), cap));
    for (size_t i = 0; i < n; ++i) results[i] = colliderOf(overlapScratch_[i]);
    return static_cast<int>(n);
}

int Physics2D::cast(Rigidbody2D& body, Vec2 direction, const ContactFilter2D& f, std::span<RaycastHit2D> results,
                    float distance) {
    // A body that is not in the world has nothing to sweep, which reads as no hits rather than as
    // an error.
    if (!body.id()) return 0;
    sync();
    // The filter's layerMask counts only while useLayerMask is set. Writing the field directly,
    // without setLayerMask(), leaves all layers in.
    physics::QueryFilter qf{f.useLayerMask ? f.layerMask : kAllLayers, f.useTriggers};
    size_t cap = std::min(results.size(), castScratch_.size());
    // Normalised so that the length of the direction does not scale the sweep: (3, 4) becomes
    // (0.6, 0.8) and distance stays in world units.
    size_t n = world_.sweep(body.id(), direction.normalized(), distance, qf, std::span(castScratch_.data(), cap));
    for (size_t i = 0; i < n; ++i) {
        const auto& h = castScratch_[i];
        results[i] = {colliderOf(h.collider), h.point, h.normal, h.distance, h.fraction, h.oneWay};
    }
    return static_cast<int>(n);
}

void Physics2D::addBody(Rigidbody2D& body) {
    if (body.id_) return;
    physics::BodyDef def;
    def.type = toWorld(body.bodyType_);
    def.position = body.gameObject().transform().position();
    // The id has to be set before rebindSubtree() runs, because attachedRigidbody() skips bodies
    // without one and the colliders below would not find this body.
    body.id_ = world_.createBody(def);
    body.applySettings();
    bodies_.push_back(Ref<Rigidbody2D>(&body));
    rebindSubtree(body.gameObject());
}

void Physics2D::removeBody(Rigidbody2D& body) {
    if (!body.id_) return;
    world_.destroyBody(body.id_);
    // Cleared before the rebind, so that the colliders below now find the next body up, or none
    // and become static.
    body.id_ = {};
    std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return !r || r.get() == &body; });
    rebindSubtree(body.gameObject());
}

void Physics2D::rebindSubtree(GameObject& root) {
    // Colliders follow the nearest body above them, which just changed.
    std::vector<Collider2D*> colliders = root.getComponentsInChildren<Collider2D>();
    for (Collider2D* c : colliders) {
        // Colliders going inactive with the body are removed by their own disable hook.
        if (!c->id_ || !c->isActiveAndEnabled()) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        physics::BodyId want = body ? body->id() : physics::BodyId{};
        // Colliders already on the right body, such as those under a nested body of their own,
        // keep their id and their contacts.
        if (world_.colliderBody(c->id_) == want) continue;
        // Changing body means leaving the world and entering it again, so the collider gets a new
        // id and a new slot; ids kept elsewhere go stale.
        removeCollider(*c);
        addCollider(*c);
    }
}

void Physics2D::addCollider(Collider2D& c) {
    if (c.id_) return;
    uint32_t slot;
    // Released slots are used up before the table grows, so its size follows the largest number of
    // slots in use at one time.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = {Ref<Collider2D>(&c), false};
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({Ref<Collider2D>(&c), false});
    }
    Rigidbody2D* body = c.attachedRigidbody();
    physics::ShapeDef def = c.shape();
    def.isTrigger = c.isTrigger_;
    def.oneWay = c.oneWay_;
    c.id_ = world_.createCollider(body ? body->id() : physics::BodyId{}, def,
                                  static_cast<uint32_t>(c.gameObject().layer), userFor(slot));
    // createCollider() is given no pose, so the collider is placed at once instead of waiting for
    // its object to move.
    placeCollider(c);
}

void Physics2D::removeCollider(Collider2D& c) {
    if (!c.id_) return;
    // A collider that is merely disabled skips this, since its component lives on and its slot
    // leads to it until the slot is released.
    if (c.destroyRequested() || c.gameObject().destroyRequested()) {
        // The component is about to be freed: its partners hear of the end now, while it exists.
        size_t n = world_.partnersOf(c.id_, partnerScratch_);
        for (size_t i = 0; i < n; ++i) {
            Collider2D* other = colliderOf(partnerScratch_[i].other);
            if (!other || other == &c) continue;
            // Only the partner is told; the behaviours on the dying collider's side hear nothing
            // here. A contact ended this way has a zero normal and point.
            if (partnerScratch_[i].trigger) deliverTrigger(physics::EventKind::Exit, *other, c);
            else deliverContact(physics::EventKind::Exit, *other, c, {}, {});
        }
    }
    // Read before destroyCollider(), while the id still names something. A user value of 0 would
    // wrap round to a huge index and fail the bounds check below.
    auto slot = reinterpret_cast<uintptr_t>(world_.user(c.id_)) - 1;
    world_.destroyCollider(c.id_);
    c.id_ = {};
    if (slot < slots_.size()) {
        // The slot is not offered for reuse yet. A report still to be delivered may carry its
        // number, and a new collider put there would receive the old one's events.
        slots_[slot].releasing = true;
        releasedSlots_.push_back(static_cast<uint32_t>(slot));
    }
}

void Physics2D::refreshShape(Collider2D& c) {
    // Box and circle shapes hold only geometry and offset, so both flags are filled in here, just
    // as in addCollider(). The collider must already have an id, which shapeChanged() checks.
    physics::ShapeDef def = c.shape();
    def.isTrigger = c.isTrigger_;
    def.oneWay = c.oneWay_;
    world_.setColliderShape(c.id_, def);
    placeCollider(c);
}

void Physics2D::fixedStep(float seconds) {
    // Riders are carried before sync(), so whatever that moves is in its new place when the world
    // steps.
    for (PlatformRider* rider : riders_) rider->carry();
    sync();
    world_.step(seconds);
    // Positions go back before the reports go out, so a hook that reads a transform sees where the
    // step left the body.
    writeBackMovedBodies();
    dispatchReports();
    // The reports naming destroyed colliders are out; their slots may be reused now.
    for (uint32_t s : releasedSlots_) {
        slots_[s] = {};
        freeSlots_.push_back(s);
    }
    releasedSlots_.clear();
}

void Physics2D::endFrame() {
    for (PlatformRider* rider : riders_) rider->carry();
}

void Physics2D::writeBackMovedBodies() {
    for (auto& r : bodies_) {
        Rigidbody2D* body = r.get();
        // Kinematic bodies too: one given a target or a velocity is moved by the world, and
        // its object must follow. Static bodies never move.
        if (!body || !body->id_ || world_.bodyType(body->id_) == physics::BodyType::Static) continue;
        Vec2 p = world_.bodyPosition(body->id_);
        // Written only on a difference, so a body at rest costs no transform change.
        if (!(p == body->gameObject().transform().position())) body->gameObject().transform().setPosition(p);
    }
    // The write-back moved objects; their colliders already sit where the world put them.
    sync();
}

// Triggers go out before contacts, and each report is offered to both sides, a first. If either
// collider can no longer be found, neither side is told.
void Physics2D::dispatchReports() {
    for (const auto& e : world_.triggerEvents()) {
        Collider2D* a = fromUser(e.userA);
        Collider2D* b = fromUser(e.userB);
        if (!a || !b) continue;
        deliverTrigger(e.kind, *a, *b);
        if (Ref<Collider2D>(a) && Ref<Collider2D>(b)) deliverTrigger(e.kind, *b, *a);
    }
    for (const auto& e : world_.contactEvents()) {
        Collider2D* a = fromUser(e.userA);
        Collider2D* b = fromUser(e.userB);
        if (!a || !b) continue;
        deliverContact(e.kind, *a, *b, e.normal, e.point);
        // Each side gets a normal pointing from the other toward itself: if a, standing on b, is
        // given (0, 1), then b is given (0, -1).
        if (Ref<Collider2D>(a) && Ref<Collider2D>(b)) deliverContact(e.kind, *b, *a, -e.normal, e.point);
    }
}

namespace {
// Behaviours of the collider's object and, when different, of its body's object.
template <class F>
void forReceivers(Collider2D& self, std::vector<Component*>& scratch, F&& fn) {
    // Components are gathered before any hook runs, so a hook that adds one to the object does not
    // disturb a walk over its component list.
    scratch.clear();
    GameObject& own = self.gameObject();
    for (auto& c : own.components()) scratch.push_back(c.get());
    Rigidbody2D* body = self.attachedRigidbody();
    // When the body sits on the collider's own object, its components are already listed; adding
    // them again would call each hook twice.
    if (body && &body->gameObject() != &own)
        for (auto& c : body->gameObject().components()) scratch.push_back(c.get());
    for (size_t i = 0; i < scratch.size(); ++i) {
        Component* c = scratch[i];
        // Objects waiting for removal get no more hooks.
        if (c->isActiveAndEnabled() && !c->destroyRequested() && !c->gameObject().destroyRequested()) fn(*c);
    }
}
}  // namespace

void Physics2D::deliverTrigger(physics::EventKind kind, Collider2D& self, Collider2D& other) {
    Ref<Collider2D> otherRef(&other);
    forReceivers(self, receivers_, [&](Component& c) {
        // An earlier receiver's hook may have destroyed the other collider. The reference is then
        // empty, and the remaining receivers are skipped rather than handed a dead object.
        if (!otherRef) return;
        switch (kind) {
            case physics::EventKind::Enter:
                engine_.graph().invoke(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
                break;
            case physics::EventKind::Stay:
                engine_.graph().invoke(c, "onTriggerStay", [&] { c.onTriggerStay(other); });
                break;
            case physics::EventKind::Exit:
                engine_.graph().invoke(c, "onTriggerExit", [&] { c.onTriggerExit(other); });
                break;
        }
    });
}

void Physics2D::deliverContact(physics::EventKind kind, Collider2D& self, Collider2D& other, Vec2 normal, Vec2 point) {
    // Filled once before any hook runs, so the body named is the one the other collider had when
    // delivery began.
    Collision2D collision{&other, &self, &other.gameObject(), other.attachedRigidbody(), normal, point};
    Ref<Collider2D> otherRef(&other);
    forReceivers(self, receivers_, [&](Component& c) {
        if (!otherRef) return;
        // There is no hook for a lasting contact, so a Stay report falls through both tests and is
        // dropped, unlike for triggers.
        if (kind == physics::EventKind::Enter)
            engine_.graph().invoke(c, "onCollisionEnter", [&] { c.onCollisionEnter(collision); });
        else if (kind == physics::EventKind::Exit)
            engine_.graph().invoke(c, "onCollisionExit", [&] { c.onCollisionExit(collision); });
    });
}

}  // namespace bm
