#pragma once
// The engine: owns the clock, randomness, input, content, the scene graph,
// routines, scenes and the systems, and runs one frame in a fixed order:
//
//  1 input   2 time   3 physics steps (physics ticks, world step, reports)
//  4 start   5 frame ticks   6 routines   7 animators   8 late ticks
//  9 destroyed objects removed, scene change applied, poses recorded for the drawing
//  (10 render: the app, between the last two frames' poses; FrameLoop runs the frames)
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/asset_library.h"
#include "core/data/scene_loader.h"
#include "core/data/type_registry.h"
#include "core/engine/engine_system.h"
#include "core/input/input.h"
#include "core/log/log.h"
#include "core/random/random.h"
#include "core/routine/routine_scheduler.h"
#include "core/scene/scene_graph.h"
#include "core/scene/scene_manager.h"
#include "core/time/game_clock.h"

namespace bm {

struct ObjectTemplate;

struct EngineOptions {
    std::filesystem::path contentRoot{};  // empty: no content (tests build scenes in code)
    std::filesystem::path dataDir{};      // settings store folder; empty: the user's data folder
    std::filesystem::path configDir{};    // the player's settings and bindings; empty: the user's config folder
    uint64_t seed = 1;
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    Log& log() { return log_; }
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    AssetLibrary& assets() { return assets_; }
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    SceneGraph& graph() { return graph_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    SceneLoader& loader() { return loader_; }
    // Where moving things are drawn between two physics steps.
    MotionInterpolator& motion() { return graph_.motion(); }
    const MotionInterpolator& motion() const { return graph_.motion(); }
    // Where `object` is drawn at the end of this game frame: between the latest step's start
    // and end by the part of the next step already elapsed.
    Vec2 drawnPosition(const GameObject& object) const {
        return graph_.motion().drawnPosition(object, clock_.stepFraction());
    }
    // Where the picture shows `object` now: between its drawn poses at the end of the last
    // two game frames by the clock's frame fraction (FrameInterpolator).
    Affine2 shownMatrix(const GameObject& object) const {
        return graph_.frames().shownMatrix(object, graph_.motion(), clock_.stepFraction(), clock_.frameFraction());
    }
    Vec2 shownPosition(const GameObject& object) const { return shownMatrix(object).translation; }
    FrameInterpolator& frames() { return graph_.frames(); }
    const FrameInterpolator& frames() const { return graph_.frames(); }

    // Indexes the content folder and reads the build list; false with the error.
    bool loadContent(std::string& error);

    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `realSeconds` of real time.
    void frame(float realSeconds);

    // A copy of a template at a world position and rotation (degrees about z).
    // `configure` sets fields of the new object's behaviours before their creation hooks run;
    // the creation hooks run before this returns. Null (logged) when the template's content
    // is faulty; nothing is left behind then, nor when `configure` throws (that propagates).
    GameObject* instantiate(const ObjectTemplate& t, Vec2 position, float rotationZ = 0.0f,
                            const std::function<void(GameObject&)>& configure = {}, GameObject* parent = nullptr);
    // A copy of a template at the world position and rotation of `pose`, its mirroring
    // included, so a shot made at a mirrored fire point flies the mirrored way.
    GameObject* instantiate(const ObjectTemplate& t, const Transform& pose);
    // An empty object in the current scene (under `parent` when given), already active unless
    // the parent has never been active yet: then it wakes with the parent.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object) { graph_.destroy(object); }
    void destroy(Component& component) { graph_.destroy(component); }

    // The whole state for the headless dump (format in docs/dump-format.md).
    nlohmann::json dump() const;

    // Internal: called by the scene manager after a scene was replaced.
    void sceneChanged();

private:
    void runHook(const char* hook, void (Component::*fn)());

    EngineOptions options_;
    Log log_;
    GameClock clock_;
    Random random_;
    Input input_;
    AssetLibrary assets_;
    TypeRegistry types_;
    SceneGraph graph_;
    RoutineScheduler routines_;
    SceneLoader loader_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
};

}  // namespace bm
