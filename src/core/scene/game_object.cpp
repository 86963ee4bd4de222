#include "core/scene/game_object.h"

#include <algorithm>

#include "core/scene/motion_interpolator.h"
#include "core/scene/scene_graph.h"

namespace bm {

GameObject::GameObject(SceneGraph& graph, std::string name_, uint64_t serial)
    : name(std::move(name_)), graph_(graph), serial_(serial) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return graph_.engine(); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    // An object waiting for removal is never switched on again.
    if (activeSelf_ == active || (active && destroyRequested_)) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now && everActivated_) graph_.propagateActivation(*this, now);
    // Never activated yet: only once its root was handed to activate() (a scene being built is not).
    else if (now && !everActivated_ && (parent_ ? parent_->everActivated_ : activationRequested_))
        graph_.activate(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;
    bool wasActive = activeInHierarchy();
    Vec2 world = transform_.position();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        setSceneIdTree(parent_->sceneId_);
    }
    if (keepWorldPosition) transform_.setPosition(world);
    // The world matrix changed with the parent even where the world position did not.
    transformChanged();
    // Doomed with a former parent: it must still go at the frame's end, not linger unticked.
    if (destroyRequested_) graph_.queueRemoval(*this);
    bool nowActive = activeInHierarchy();
    if (everActivated_ && !destroyRequested_ && wasActive != nowActive) graph_.propagateActivation(*this, nowActive);
}

void GameObject::setSceneIdTree(int sceneId) {
    sceneId_ = sceneId;
    for (auto* c : children_) c->setSceneIdTree(sceneId);
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

std::string GameObject::path() const {
    std::string p;
    pathInto(p);
    return p;
}

void GameObject::pathInto(std::string& out) const {
    size_t length = name.size();
    for (const GameObject* o = parent_; o; o = o->parent_) length += o->name.size() + 1;
    out.resize(length);
    // Filled from the end: the object's own name last, each parent before its child.
    size_t end = length;
    for (const GameObject* o = this; o; o = o->parent_) {
        end -= o->name.size();
        out.replace(end, o->name.size(), o->name);
        if (end > 0) out[--end] = '/';
    }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    graph_.attachComponent(*this, c);
    return c;
}

void GameObject::positionWillChange() {
    MotionInterpolator& motion = graph_.motion();
    if (motion.inStep()) motion.beforeMove(*this);
}

void GameObject::transformChanged() {
    graph_.frames().changed(*this);
    // Marks are cleared all at once by the drain, so a marked object's subtree is marked
    // already and moving it again before the next drain costs nothing.
    if (movedFlag_) return;
    graph_.noteMoved(*this);
    for (auto* c : children_) c->transformChanged();
}

}  // namespace bm
