#pragma once
// The scene side of the physics world: keeps the world's bodies and colliders
// in step with the scene's components and transforms, answers queries in scene
// terms, steps the world at each fixed step and sends its reports to the
// behaviours. Settings come from content/physics.json (gravity and the layer
// collision matrix; format in docs/content-format.md).
//
// After each step, every body the step moved (dynamic, or kinematic with a
// target or a velocity) carries its object to its new position. Reports go to
// the enabled behaviours of the collider's own object and, when different, of
// its body's object; for each pair the lower collider's side hears first, and
// a trigger pair that begins overlapping reports enter and then stay in that
// same step. A collider switched off or deactivated ends
// its pairs with exits at the next step. A collider that is destroyed ends them
// at once, while it is removed, so the other side's exit can still name it; the
// destroyed side itself gets nothing.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/bodies/contact_filter_2d.h"
#include "core/bodies/raycast_hit_2d.h"
#include "core/engine/engine_system.h"
#include "core/physics/physics_world.h"
#include "core/scene/ref.h"

namespace bm {

class Collider2D;
class Component;
class Engine;
class GameObject;
class Rigidbody2D;

class PlatformRider;

class Physics2D : public EngineSystem {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit Physics2D(Engine& engine);

    // Gravity and the collision matrix; false with an error naming the file and field.
    bool loadSettings(const std::filesystem::path& file, std::string& error);
    // physics.json of the content folder, when there is one: a broken one stops the game, which
    // would otherwise run without its layer rules.
    bool loadContent(const std::filesystem::path& contentRoot, std::string& error) override;
    Vec2 gravity() const { return world_.gravity(); }
    void setGravity(Vec2 g) { world_.setGravity(g); }
    bool layerCollides(int a, int b) const;
    void setLayerCollision(int a, int b, bool collides);
    // Bit n set when `layer` collides with layer n.
    uint32_t layerCollisionMask(int layer) const;

    // `ignoreBody`: the caster's own body, whose colliders the ray never reports (a monster's
    // rays start inside its own shapes).
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                         bool hitTriggers = false, const Rigidbody2D* ignoreBody = nullptr);
    int raycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                   uint32_t layerMask = kAllLayers, bool hitTriggers = false, const Rigidbody2D* ignoreBody = nullptr);
    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    int overlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results, uint32_t layerMask = kAllLayers,
                      bool hitTriggers = false);
    int overlapBox(Vec2 centre, Vec2 size, float angle, std::span<Collider2D*> results,
                   uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    int cast(Rigidbody2D& body, Vec2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
             float distance);

    // Sends transform moves to the world; every query and step does this first.
    void sync();

    void fixedStep(float seconds) override;
    // Carries the riders once more, after the frame tick moved what they stand on (lifts).
    void endFrame() override;

    physics::PhysicsWorld& world() { return world_; }
    Collider2D* colliderOf(physics::ColliderId id) const;

    // Internal: components call these from their enable and disable hooks.
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void refreshShape(Collider2D& collider);
    // Riders are carried by what they stand on at the start of each fixed step, after every
    // behaviour's physics tick, and at the end of each frame (see PlatformRider).
    void addRider(PlatformRider& rider) { riders_.push_back(&rider); }
    void removeRider(PlatformRider& rider) { std::erase(riders_, &rider); }

private:
    struct Slot {
        Ref<Collider2D> collider;
        bool releasing = false;
    };
    void* userFor(uint32_t slot) const { return reinterpret_cast<void*>(static_cast<uintptr_t>(slot) + 1); }
    Collider2D* fromUser(void* user) const;
    RaycastHit2D convert(const physics::RayHit& h) const;
    physics::QueryFilter filter(uint32_t mask, bool triggers, const Rigidbody2D* ignore = nullptr) const;
    void rebindSubtree(GameObject& root);
    void placeCollider(Collider2D& c);
    void writeBackMovedBodies();
    void dispatchReports();
    void deliverTrigger(physics::EventKind kind, Collider2D& self, Collider2D& other);
    void deliverContact(physics::EventKind kind, Collider2D& self, Collider2D& other, Vec2 normal, Vec2 point);

    Engine& engine_;
    physics::PhysicsWorld world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Slots of destroyed colliders are reused only after the reports that may name them.
    std::vector<uint32_t> releasedSlots_;
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::vector<GameObject*> movedScratch_;
    std::vector<physics::CastHit> castScratch_;
    std::vector<physics::RayHit> rayScratch_;
    std::vector<physics::ColliderId> overlapScratch_;
    std::vector<Component*> receivers_;
    std::vector<physics::PhysicsWorld::Partner> partnerScratch_;
    std::vector<PlatformRider*> riders_;
};

}  // namespace bm
