#pragma once
// Test fixture: an engine with every class registered and no content, a scene
// made in code or from a JSON snippet, frames stepped with a fixed frame time
// and scripted input, and the log kept quiet but readable.
#include <memory>
#include <string>
#include <vector>

#include "core/engine/engine.h"
#include "core/input/input_script.h"

namespace bm::test {

class SceneFixture {
public:
    explicit SceneFixture(EngineOptions options = {});
    ~SceneFixture();
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    // The settings store's folder: a fresh temporary one unless the options named one.
    const std::filesystem::path& dataDir() const { return engine_->options().dataDir; }

    Engine& engine() { return *engine_; }
    Log& log() { return engine_->log(); }
    Input& input() { return engine_->input(); }

    // Builds and activates the objects of {"objects": [...]}; throws LoadError on bad content.
    std::vector<GameObject*> load(const std::string& sceneJson);
    // An active object in the current scene.
    GameObject& object(const std::string& name, GameObject* parent = nullptr);
    GameObject* find(const std::string& name) { return engine_->graph().findByName(name); }
    // An object of the scene by name, active or not; null when there is none.
    GameObject* findAny(const std::string& name);
    // Options for a fixture on the real content folder.
    static EngineOptions shippedContent();

    // Input script lines (docs/input-format.md), numbered from the next frame as 1.
    void script(const std::string& text);
    void step(int frames = 1);
    void stepSeconds(float seconds);
    void setFrameTime(float seconds) { frameTime_ = seconds; }

    // The dumped value of a registered field.
    nlohmann::json field(const Component& c, const std::string& name) const;

private:
    std::filesystem::path ownedDataDir_;
    std::unique_ptr<Engine> engine_;
    InputScript script_;
    uint64_t scriptBase_ = 0;
    float frameTime_ = 1.0f / 60.0f;
};

// The shipped game's scene names, for tests that check every one: "Level1" … "Level8", then with
// `withRooms` the memory rooms "Mem1" … "Mem12".
std::vector<std::string> levelScenes(bool withRooms = false);

}  // namespace bm::test
