#pragma once
// Builds scene objects from content JSON (scene files and templates).
// Objects are made first and registered by id, then fields are set, so a
// reference may point at an object further down the file. Nothing is activated
// here; on any error the partly built objects are removed and a LoadError
// naming the file, the object and the field is thrown.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/load_context.h"
#include "core/math/vec2.h"

namespace bm {

class Engine;
class Component;
class GameObject;
struct ObjectTemplate;

class SceneLoader {
public:
    // Limits on what one scene file or template may make, so that templates copied inside
    // templates cannot multiply a small file into millions of objects, and the tree the
    // loader walks (children and template instances together) stays shallow.
    static constexpr std::size_t kMaxObjectsPerLoad = 20'000;
    static constexpr int kMaxObjectDepth = 32;

    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // The roots of a scene file's "objects" list.
    std::vector<GameObject*> buildScene(const nlohmann::json& scene, const std::string& file, int sceneId);
    // One template's object tree under `parent` (or at the root), not yet activated.
    GameObject& buildTemplate(const ObjectTemplate& t, int sceneId, GameObject* parent = nullptr);

private:
    // Field values to set once every object exists: an object's own components,
    // or one component of a template instance (`override`).
    struct Pending {
        GameObject* object;
        const nlohmann::json* desc;
        std::string label;
        LoadContext* ctx;
        Component* override = nullptr;
    };
    GameObject& createTree(const nlohmann::json& desc, LoadContext& ctx, int sceneId, GameObject* parent,
                           std::vector<Pending>& pending, std::vector<GameObject*>& made);
    void setFields(const Pending& p);
    // Runs `build`; on any error takes back what was made and throws a LoadError.
    void guarded(LoadContext& ctx, std::vector<GameObject*>& made, const std::function<void()>& build);
    void discard(std::vector<GameObject*>& made);

    Engine& engine_;
    std::vector<std::unique_ptr<LoadContext>> nested_;  // contexts of template instances inside a file
    std::vector<std::string> expanding_;  // templates being built, innermost last, to refuse cycles
    int depth_ = 0;                        // objects being built, outermost first
};

}  // namespace bm
