#include "core/scene/game_object.h"

#include <algorithm>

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
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now && everActivated_) graph_.propagateActivation(*this, now);
    else if (now && !everActivated_ && (!parent_ || parent_->everActivated_)) graph_.activate(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    Affine2 world = transform_.worldMatrix();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        sceneId_ = parent_->sceneId_;
    }
    if (keepWorldPosition) transform_.setPosition(world.translation);
    else transformChanged();
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    graph_.attachComponent(*this, c);
    return c;
}

void GameObject::transformChanged() {
    graph_.noteMoved(*this);
    for (auto* c : children_) c->transformChanged();
}

}  // namespace bm
