#pragma once
// Owns every scene object of the running game (the current scene's and the ones
// kept across scene changes), runs the activation hooks, dispatches per-frame
// hooks in creation order and removes destroyed objects at the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/game_object.h"
#include "core/scene/frame_interpolator.h"
#include "core/scene/motion_interpolator.h"

namespace bm {

class Engine;

class SceneGraph {
public:
    explicit SceneGraph(Engine& engine);
    ~SceneGraph();

    Engine& engine() const { return engine_; }

    // A new object, not yet activated: set it up, then call activate() on its root.
    GameObject& create(std::string name, GameObject* parent = nullptr, int sceneId = 0);
    // Runs the creation hooks of `root` and its subtree if it is active in the hierarchy.
    void activate(GameObject& root);
    // Deferred to the end of the frame; the object stops getting hooks at once.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void keepAcrossScenes(GameObject& object);
    // Destroys every object of a scene slot now (scene change at the end of the frame).
    void destroyScene(int sceneId);
    // Takes back an object tree that was built but never activated (a failed load) at once,
    // without touching anything else queued for destruction; an activated one is destroyed
    // as usual.
    void discard(GameObject& root);
    // Removes every object without hooks (shutdown).
    void clear();

    // Hooks of every started, enabled component on an active object, in creation order.
    // Objects made during the pass wait for the next frame, as their start has not run.
    template <class F>
    void forEachLive(F&& fn) {
        size_t n = objects_.size();
        for (size_t i = 0; i < n; ++i) {
            GameObject* o = objects_[i];
            if (!isLive(*o)) continue;
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component& c = *o->components_[k];
                if (c.started_ && c.enabled_ && c.enabledCalled_ && !c.destroyRequested_) fn(c);
                if (!isLive(*o)) break;
            }
        }
    }
    void runStarts();
    void flushDestroyed();

    // Lookups among active objects, in creation order.
    GameObject* findByName(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (auto* o : objects_)
            if (isLive(*o))
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        findObjectsOfType(out);
        return out;
    }
    // The same into a list the caller keeps, so a search made every frame does not allocate.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (auto* o : objects_)
            if (isLive(*o))
                for (auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) out.push_back(t);
    }
    // Every object in creation order. Objects removed this frame stay listed, not alive(),
    // until the frame ends, so that indices stay valid during a pass.
    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // Serial the next object made will get.
    uint64_t nextSerial() const { return nextSerial_; }
    // Positions at the start and end of the latest physics step, for drawing.
    MotionInterpolator& motion() { return motion_; }
    const MotionInterpolator& motion() const { return motion_; }
    // Poses at the end of the last two game frames, for drawing between them.
    FrameInterpolator& frames() { return frames_; }
    const FrameInterpolator& frames() const { return frames_; }

    // Objects whose transform changed since the last drain (each once).
    void drainMoved(const std::function<void(GameObject&)>& fn);

    // Runs one hook with error containment: an exception is logged and ends the hook only.
    template <class F>
    void invoke(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logHookError(c, hook, e.what());
        } catch (...) {
            logHookError(c, hook, "unknown exception");
        }
    }
    void logHookError(Component& c, const char* hook, const char* message);

    // Internal to GameObject/Component.
    void queueRemoval(GameObject& o) { destroyQueue_.push_back(Ref<GameObject>(&o)); }
    void propagateActivation(GameObject& object, bool active);
    void componentEnabledChanged(Component& c);
    void noteMoved(GameObject& o);
    void attachComponent(GameObject& o, Component& c);

private:
    // Removed objects are always marked as destroy requested, so this also skips them.
    bool isLive(const GameObject& o) const { return !o.destroyRequested_ && o.activeInHierarchy(); }
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void removeNow(GameObject& o);

    Engine& engine_;
    std::vector<GameObject*> objects_;  // creation order
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<GameObject*> moved_;
    std::vector<GameObject*> drained_;  // the round drainMoved is handing over
    bool removedAny_ = false;
    uint64_t nextSerial_ = 1;
    MotionInterpolator motion_{*this};
    FrameInterpolator frames_{*this};
};

}  // namespace bm
