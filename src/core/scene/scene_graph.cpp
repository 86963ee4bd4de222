#include "core/scene/scene_graph.h"

#include <algorithm>
#include <exception>

#include "core/engine/engine.h"

namespace bm {

SceneGraph::SceneGraph(Engine& engine) : engine_(engine) {
    moved_.reserve(4096);
    drained_.reserve(4096);
}

SceneGraph::~SceneGraph() { clear(); }

void SceneGraph::clear() {
    // Objects go without hooks at shutdown; their liveness tokens are cleared first so no
    // component's destructor can reach a half-destroyed neighbour through a reference.
    for (auto& o : owned_) {
        for (auto& c : o->components_) c->markDestroyed();
        o->destroyNow();
    }
    objects_.clear();
    moved_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    owned_.clear();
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
    root.activationRequested_ = true;
    if (root.everActivated_ || root.destroyRequested_) return;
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
            if (child->activeSelf_ && !child->destroyRequested_) propagateActivation(*child, true);
            if (!object.activeInHierarchy()) return;
        }
    } else {
        // Indexed loops: a hook may add components or children while we walk.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            disableComponent(c);
            engine_.routines().stopOwnedBy(c);
            if (object.activeInHierarchy()) return;  // a hook switched the object on again
        }
        for (size_t i = 0; i < object.children_.size(); ++i) {
            GameObject* child = object.children_[i];
            if (child->activeSelf_ && child->everActivated_) propagateActivation(*child, false);
            if (object.activeInHierarchy()) return;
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
        if (!c || c->started_ || !c->isActiveAndEnabled() || c->destroyRequested_ ||
            c->gameObject().destroyRequested_)
            continue;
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

void SceneGraph::destroy(Component& component) {
    if (component.destroyRequested_) return;
    // Like objects: no more hooks from now on, removal at the end of the frame.
    component.destroyRequested_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(&component));
}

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
    // A few passes, as a hook of a dying object may make new objects in the same scene.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool any = false;
        for (auto* o : roots())
            if (o->sceneId_ == sceneId && !o->destroyRequested_) {
                destroy(*o);
                any = true;
            }
        flushDestroyed();
        if (!any) return;
    }
}

void SceneGraph::discard(GameObject& root) {
    if (root.everActivated_) {
        destroy(root);
        return;
    }
    // Never activated, so no hook has run and none is due: it goes at once.
    root.destroyRequested_ = true;
    removeNow(root);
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
    if (!removedAny_) return;
    removedAny_ = false;
    // Removed objects stay in the list, dead, until here, so indexed passes never see a hole.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* o) { return !o->alive(); }),
                   objects_.end());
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
    for (auto* child : kids) {
        child->destroyRequested_ = true;
        removeNow(*child);
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        engine_.routines().stopOwnedBy(c);
        if (c.awoken_) invoke(c, "onDestroy", [&] { c.onDestroy(); });
    }
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.parent_ = nullptr;
    }
    if (o.movedFlag_) moved_.erase(std::remove(moved_.begin(), moved_.end(), &o), moved_.end());
    for (auto& c : o.components_) c->markDestroyed();
    o.destroyNow();
    removedAny_ = true;
}

GameObject* SceneGraph::findByName(std::string_view name) const {
    for (auto* o : objects_)
        if (isLive(*o) && o->name == name) return o;
    return nullptr;
}

GameObject* SceneGraph::findWithTag(std::string_view tag) const {
    for (auto* o : objects_)
        if (isLive(*o) && o->tag == tag) return o;
    return nullptr;
}

std::vector<GameObject*> SceneGraph::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* o : objects_)
        if (isLive(*o) && o->tag == tag) out.push_back(o);
    return out;
}

std::vector<GameObject*> SceneGraph::roots() const {
    std::vector<GameObject*> out;
    for (auto* o : objects_)
        if (o->alive() && !o->parent_) out.push_back(o);
    return out;
}

void SceneGraph::noteMoved(GameObject& o) {
    if (o.movedFlag_) return;
    o.movedFlag_ = true;
    moved_.push_back(&o);
}

void SceneGraph::drainMoved(const std::function<void(GameObject&)>& fn) {
    // In rounds: the marks of a whole round are cleared before fn sees it, so whatever fn
    // moves is marked afresh (with its subtree) and handed over in the next round. The bound
    // keeps a callback that always moves something from looping for ever; the rest then
    // waits for the next drain.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && !moved_.empty(); ++round) {
        drained_.swap(moved_);
        for (GameObject* o : drained_) o->movedFlag_ = false;
        for (GameObject* o : drained_) fn(*o);
        drained_.clear();
    }
}

}  // namespace bm
