#include "core/scene/scene_graph.h"

#include <algorithm>
#include <exception>

#include "core/engine/engine.h"

namespace bm {

SceneGraph::SceneGraph(Engine& engine) : engine_(engine) { moved_.reserve(4096); }

SceneGraph::~SceneGraph() {
    // Objects go without hooks at shutdown; only their liveness tokens are cleared.
    for (auto& o : owned_) o->destroyNow();
}

GameObject& SceneGraph::create(std::string name, GameObject* parent, int sceneId) {
    owned_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextSerial_++));
    GameObject& o = *owned_.back();
    o.sceneId_ = sceneId;
    objects_.push_back(&o);
    if (parent) o.setParent(parent, false);
    return o;
}

void SceneGraph::activate(GameObject& root) {
    if (root.everActivated_) return;
    if (root.activeInHierarchy()) propagateActivation(root, true);
}

void SceneGraph::attachComponent(GameObject& o, Component& c) {
    // A component added to a live object gets its creation hooks at once.
    if (o.everActivated_ && o.activeInHierarchy()) enableComponent(c);
}

void SceneGraph::propagateActivation(GameObject& object, bool active) {
    if (active) {
        object.everActivated_ = true;
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            enableComponent(c);
            if (!object.activeInHierarchy()) return;  // a hook switched the object off again
        }
        for (size_t i = 0; i < object.children_.size(); ++i) {
            GameObject* child = object.children_[i];
            if (child->activeSelf_) propagateActivation(*child, true);
        }
    } else {
        for (auto& c : object.components_) {
            disableComponent(*c);
            engine_.routines().stopOwnedBy(*c);
        }
        for (size_t i = 0; i < object.children_.size(); ++i) {
            GameObject* child = object.children_[i];
            if (child->activeSelf_ && child->everActivated_) propagateActivation(*child, false);
        }
    }
}

void SceneGraph::enableComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        invoke(c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) {
        c.enabledCalled_ = true;
        invoke(c, "onEnable", [&] { c.onEnable(); });
        if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
    }
}

void SceneGraph::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    invoke(c, "onDisable", [&] { c.onDisable(); });
}

void SceneGraph::componentEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.everActivated_ || !o.activeInHierarchy()) return;
    if (c.enabled_) enableComponent(c);
    else disableComponent(c);
}

void SceneGraph::runStarts() {
    // Starts may enable more components; those join this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled() || c->gameObject().destroyRequested_) continue;
        c->started_ = true;
        invoke(*c, "start", [&] { c->start(); });
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Ref<Component>& r) { return !r || r->started_; }),
                        pendingStart_.end());
}

void SceneGraph::logHookError(Component& c, const char* hook, const char* message) {
    engine_.log().error(std::string("error in ") + hook + " of " + c.className() + " on '" + c.gameObject().path() +
                        "': " + message);
}

void SceneGraph::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    // Deactivation hooks run at removal; the request itself only stops further hooks.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyRequested_ = true;
        for (auto* c : o.children_) mark(*c);
    };
    mark(object);
    destroyQueue_.push_back(Ref<GameObject>(&object));
}

void SceneGraph::destroy(Component& component) { componentDestroyQueue_.push_back(Ref<Component>(&component)); }

void SceneGraph::keepAcrossScenes(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    std::function<void(GameObject&)> keep = [&](GameObject& o) {
        o.sceneId_ = GameObject::kKeptScene;
        for (auto* c : o.children_) keep(*c);
    };
    keep(*root);
}

void SceneGraph::destroyScene(int sceneId) {
    for (auto* o : roots())
        if (o->sceneId_ == sceneId) destroy(*o);
    flushDestroyed();
}

void SceneGraph::flushDestroyed() {
    while (!componentDestroyQueue_.empty()) {
        auto queue = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : queue) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& o = c->gameObject();
            disableComponent(*c);
            engine_.routines().stopOwnedBy(*c);
            if (c->awoken_) invoke(*c, "onDestroy", [&] { c->onDestroy(); });
            auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                   [&](auto& p) { return p.get() == c; });
            if (it != o.components_.end()) {
                (*it)->markDestroyed();
                o.components_.erase(it);
            }
        }
    }
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (GameObject* o = r.get()) removeNow(*o);
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& p) { return !p->alive(); }),
                 owned_.end());
}

void SceneGraph::removeNow(GameObject& o) {
    if (o.everActivated_ && o.activeInHierarchy()) {
        // Deactivate first so disable hooks and collider exits run while the tree is whole.
        o.activeSelf_ = false;
        propagateActivation(o, false);
    }
    std::vector<GameObject*> kids = o.children_;
    for (auto* child : kids) removeNow(*child);
    for (auto& c : o.components_) {
        engine_.routines().stopOwnedBy(*c);
        if (c->awoken_) invoke(*c, "onDestroy", [&] { c->onDestroy(); });
    }
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.parent_ = nullptr;
    }
    moved_.erase(std::remove(moved_.begin(), moved_.end(), &o), moved_.end());
    for (auto& c : o.components_) c->markDestroyed();
    auto it = std::find(objects_.begin(), objects_.end(), &o);
    if (it != objects_.end()) *it = nullptr;
    o.destroyNow();
}

GameObject* SceneGraph::findByName(std::string_view name) const {
    for (auto* o : objects_)
        if (o && isLive(*o) && o->name == name) return o;
    return nullptr;
}

GameObject* SceneGraph::findWithTag(std::string_view tag) const {
    for (auto* o : objects_)
        if (o && isLive(*o) && o->tag == tag) return o;
    return nullptr;
}

std::vector<GameObject*> SceneGraph::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* o : objects_)
        if (o && isLive(*o) && o->tag == tag) out.push_back(o);
    return out;
}

std::vector<GameObject*> SceneGraph::roots() const {
    std::vector<GameObject*> out;
    for (auto* o : objects_)
        if (o && !o->parent_) out.push_back(o);
    return out;
}

void SceneGraph::noteMoved(GameObject& o) {
    if (o.movedFlag_) return;
    o.movedFlag_ = true;
    moved_.push_back(&o);
}

void SceneGraph::drainMoved(const std::function<void(GameObject&)>& fn) {
    // fn may move more objects; those are drained in the same call.
    for (size_t i = 0; i < moved_.size(); ++i) {
        GameObject* o = moved_[i];
        o->movedFlag_ = false;
        fn(*o);
    }
    moved_.clear();
}

}  // namespace bm
