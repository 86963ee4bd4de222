#pragma once
// A scene object: name, tag, physics layer, active flag, transform, children and
// components. Owned by the scene graph; everyone else holds Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scene/component.h"
#include "core/scene/object.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

namespace bm {

class SceneGraph;

class GameObject : public Object {
public:
    GameObject(SceneGraph& graph, std::string name, uint64_t serial);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // Physics layer 0..31.
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneGraph& graph() const { return graph_; }
    Engine& engine() const;
    // Scene slot the object belongs to; objects kept across scene changes have kKeptScene.
    int sceneId() const { return sceneId_; }
    static constexpr int kKeptScene = -1;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Immediate: hooks for disabling or enabling run before this returns.
    void setActive(bool active);
    bool destroyRequested() const { return destroyRequested_; }
    // True once the creation hooks have run (the object has been active at least once).
    bool everActivated() const { return everActivated_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves the object under `parent` (null: to the root), last among its children. Keeps the
    // world position by default. The object joins the parent's scene; when that changes
    // whether it is active in the hierarchy, the enable or disable hooks run at once.
    // A parent inside the object's own subtree is refused.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    GameObject* findChild(std::string_view childName) const;
    // Slash-separated names from the root: "Level/Player/FirePoint".
    std::string path() const;
    // The same into `out`, whose room is reused: for callers that ask at every frame.
    void pathInto(std::string& out) const;
    uint64_t serial() const { return serial_; }

    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then up the parents.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Self first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }

    // Called by Transform; tells the graph so physics sees the move before its next query.
    void transformChanged();
    // Called by Transform before the local position changes, for the drawing's interpolation.
    void positionWillChange();

private:
    friend class SceneGraph;
    friend class MotionInterpolator;
    friend class FrameInterpolator;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* c : children_) c->collectInChildren(out, includeInactive);
    }
    void destroyNow() { markDestroyed(); }
    void setSceneIdTree(int sceneId);

    SceneGraph& graph_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<GameObject*> children_;
    GameObject* parent_ = nullptr;
    uint64_t serial_;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    // Set while the object has been handed to the graph's activation pass at least once.
    bool everActivated_ = false;
    // Set by SceneGraph::activate even when the object was inactive then, so that a later
    // setActive(true) wakes it.
    bool activationRequested_ = false;
    bool destroyRequested_ = false;
    bool movedFlag_ = false;
    // The interpolator's bookkeeping: the step this object was last listed in, and where.
    uint64_t motionStep_ = 0;
    uint32_t motionSlot_ = 0;
    // The frame interpolator's records: the drawn pose at the end of the frame before
    // `shownFrame_` and at its end (and, of the latter, the world position before the physics
    // steps' offset), the latest frame from which the history is cut, and the latest frame in
    // which the transform changed.
    Affine2 shownPrevious_{};
    Affine2 shownLatest_{};
    Vec2 shownWorld_{};
    uint64_t shownFrame_ = 0;
    uint64_t shownCut_ = 0;
    uint64_t shownMoved_ = 0;
};

}  // namespace bm
