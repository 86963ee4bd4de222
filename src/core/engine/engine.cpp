/*
 * Owns the clock, input, object graph, routines, scenes and systems, and drives them through one
 * frame at a time. A frame runs the fixed steps that are due, then the per-frame hooks, and last
 * the removals and scene changes. Objects made from templates or in code join the graph here, and
 * dump() writes the current state as JSON.
 */
#include "core/engine/engine.h"

#include <cmath>

#include "core/data/object_template.h"

namespace bm {

// The graph, loader and scenes receive an engine that is still being built, so their constructors
// may keep the reference but must not use members that are set up later.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      assets_(log_),
      graph_(*this),
      routines_(clock_, graph_),
      loader_(*this),
      scenes_(*this) {
    assets_.registerKind<ObjectTemplate>("template", "templates", {".json"}, &ObjectTemplate::load);
}

Engine::~Engine() {
    // Routines and objects go before the systems, so nothing a component holds can outlive
    // the service it talks to.
    routines_.clear();
    graph_.clear();
}

bool Engine::loadContent(std::string& error) {
    // Running without content is allowed and counts as success.
    if (options_.contentRoot.empty()) return true;
    assets_.setRoot(options_.contentRoot);
    // Systems load in list order and the first failure stops the rest, so the build list is read
    // only after all of them succeeded.
    for (auto& s : systems_)
        if (!s->loadContent(options_.contentRoot, error)) return false;
    return scenes_.buildList().load(options_.contentRoot, error);
}

void Engine::runHook(const char* hook, void (Component::*fn)()) {
    graph_.forEachLive([&](Component& c) { graph_.invoke(c, hook, [&] { (c.*fn)(); }); });
}

void Engine::frame(float realSeconds) {
    input_.beginFrame();
    clock_.beginFrame(realSeconds);
    graph_.frames().beginFrame(clock_.frameCount());
    bool stepped = false;
    MotionInterpolator& motion = graph_.motion();
    // May run zero, one or several times in a frame: with two steps due, fixedUpdate and the
    // systems' fixedStep run twice before the single update. takeFixedStep has to use up what
    // fixedStepDue reports, or the loop would not end.
    while (clock_.fixedStepDue()) {
        clock_.takeFixedStep();
        clock_.setInFixedStep(true);
        input_.setInPhysicsStep(true);
        motion.beginStep();
        runHook("fixedUpdate", &Component::fixedUpdate);
        for (auto& s : systems_) s->fixedStep(clock_.fixedDeltaTime());
        motion.endStep();
        input_.setInPhysicsStep(false);
        clock_.setInFixedStep(false);
        stepped = true;
    }
    // Told once per frame however many steps ran, and not at all in a frame without a step.
    if (stepped) input_.physicsStepsTaken();
    graph_.runStarts();
    runHook("update", &Component::update);
    routines_.resumeDue();
    // Animation comes after update and the routines but before lateUpdate, so lateUpdate works
    // with this frame's animated values.
    for (auto& s : systems_) s->animate(clock_.deltaTime());
    runHook("lateUpdate", &Component::lateUpdate);
    // Destroyed objects are flushed before a pending scene change is applied, and both wait until
    // this frame's hooks are done.
    graph_.flushDestroyed();
    scenes_.applyPending();
    for (auto& s : systems_) s->endFrame();
    graph_.frames().endFrame(clock_.frameCount(), motion, clock_.stepFraction());
}

GameObject* Engine::instantiate(const ObjectTemplate& t, const Transform& pose) {
    const float rotationY = pose.rotationY();
    const float rotationZ = pose.rotationZ();
    // The angles are captured by value, and the callback replaces the template's own rotation
    // about both axes. The copy has no parent, so local and world angles agree.
    return instantiate(t, pose.position(), rotationZ, [rotationY, rotationZ](GameObject& copy) {
        copy.transform().setLocalRotation(rotationY, rotationZ);
    });
}

GameObject* Engine::instantiate(const ObjectTemplate& t, Vec2 position, float rotationZ,
                                const std::function<void(GameObject&)>& configure, GameObject* parent) {
    GameObject* root = nullptr;
    try {
        root = &loader_.buildTemplate(t, scenes_.activeSceneId(), parent);
    } catch (const LoadError& e) {
        // A template that fails to build is logged and gives null, so callers must check the
        // result. The loader has already removed the partly built objects.
        log_.error(e.what());
        return nullptr;
    }
    Transform& placed = root->transform();
    placed.setPosition(position);
    // `rotationZ` is the world angle; under a parent it becomes a local one. A mirror above
    // turns the sense of the angle, and the template's own half turn about y does too.
    float localZ = rotationZ;
    if (parent) {
        const Transform& pt = parent->transform();
        // With a wanted angle of 30 and a parent at 20, the local angle is 10; if the template is
        // turned 180 about y, it is 30 + 20 = 50.
        bool flips = std::fabs(placed.localRotationY()) > 90.0f && std::fabs(placed.localRotationY()) < 270.0f;
        localZ = rotationZ - (flips ? -pt.rotationZ() : pt.rotationZ());
    }
    placed.setLocalRotation(placed.localRotationY(), localZ);
    if (configure) {
        try {
            configure(*root);
        } catch (...) {
            // Removes the copy before passing the exception on, so no half-configured object stays
            // in the graph.
            graph_.discard(*root);
            throw;
        }
    }
    // Activation waits until configure has returned, so the copy starts with the values set there.
    if (!parent || parent->everActivated()) graph_.activate(*root);
    return root;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    GameObject& o = graph_.create(std::move(name), parent, scenes_.activeSceneId());
    // Under a parent that has not woken yet, the object wakes with it.
    if (!parent || parent->everActivated()) graph_.activate(o);
    return o;
}

void Engine::sceneChanged() { graph_.frames().sceneChanged(); }

nlohmann::json Engine::dump() const {
    using Json = nlohmann::json;
    Json root;
    root["frame"] = clock_.frameCount();
    root["time"] = clock_.time();
    root["unscaledTime"] = clock_.unscaledTime();
    root["timeScale"] = clock_.timeScale();
    root["scene"] = {{"name", scenes_.activeSceneName()}, {"buildIndex", scenes_.activeScenePosition()}};
    Json objects = Json::array();
    for (GameObject* o : graph_.objects()) {
        // An object can be destroyed but not yet flushed; such objects are left out.
        if (!o->alive()) continue;
        const Transform& t = o->transform();
        Json jo;
        jo["path"] = o->path();
        jo["name"] = o->name;
        jo["tag"] = o->tag;
        jo["layer"] = o->layer;
        jo["active"] = o->activeInHierarchy();
        jo["activeSelf"] = o->activeSelf();
        Vec2 p = t.position();
        jo["position"] = {p.x, p.y};
        jo["scale"] = {t.localScale().x, t.localScale().y};
        jo["rotation"] = {t.rotationY(), t.rotationZ()};
        Json comps = Json::array();
        for (auto& c : o->components()) {
            const Component& component = *c;
            // Components made in code may have no info attached yet, so the type is looked up
            // without storing it. Unregistered types are left out.
            const ClassInfo* info = component.classInfo() ? component.classInfo() : types_.find(std::type_index(typeid(component)));
            if (!info) continue;
            Json fields = Json::object();
            // Inherited fields come first in the list, so a shadowing field overwrites the base's
            // entry, matching ClassInfo::field.
            for (auto& f : info->fields) fields[f.name] = f.dump(*c);
            comps.push_back({{"type", info->name}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        jo["components"] = comps;
        objects.push_back(jo);
    }
    root["objects"] = objects;
    for (auto& s : systems_) s->dump(root);
    return root;
}

}  // namespace bm
