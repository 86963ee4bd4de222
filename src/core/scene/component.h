#pragma once
// A component attached to a scene object. Engine hooks are virtual with empty
// defaults; the engine calls them in the frame order documented in
// docs/architecture.md. A hook that throws ends that hook only.
#include <string>

#include "core/scene/object.h"
#include "core/scene/ref.h"

namespace bm {

class GameObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;
struct ClassInfo;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was asked for: no more hooks; removed at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // Early creation: once, when the object first becomes active, before anything else sees it.
    virtual void awake() {}
    // Each time the component or its object becomes active.
    virtual void onEnable() {}
    // Once, at the start stage of the first frame after the component was enabled.
    virtual void start() {}
    virtual void update() {}
    // Each fixed step, before the physics world steps.
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}

    // Registered class name (set when created through the registry), for logs and dumps.
    const std::string& className() const;
    const ClassInfo* classInfo() const { return classInfo_; }

private:
    friend class GameObject;
    friend class SceneGraph;
    friend class TypeRegistry;

    GameObject* owner_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    // True between onEnable and onDisable, so the pair is never called twice.
    bool enabledCalled_ = false;
};

}  // namespace bm
