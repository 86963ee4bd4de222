#pragma once
// Scene changes. Plain loads replace the current scene at the end of the
// frame; asynchronous loads report progress, can hold activation back
// (progress stops at 0.9) and activate at the end of a frame once allowed.
// Names are looked up in the build list only; an unknown name is logged when
// the load is asked for and changes nothing.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/data/build_list.h"

namespace bm {

class Engine;

struct AsyncLoad {
    float progress = 0.0f;
    // While false, the load waits at progress 0.9.
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    BuildList& buildList() { return buildList_; }
    const BuildList& buildList() const { return buildList_; }

    bool loadScene(const std::string& name);
    bool loadScene(int position);
    // Null for an unknown scene (logged).
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int position);
    // Loads at once (start-up, tests); false with the error for unknown names or bad content.
    bool loadNow(const std::string& name, std::string& error);
    bool loadNow(int position, std::string& error);

    const std::string& activeSceneName() const { return activeName_; }
    int activeScenePosition() const { return activePosition_; }
    int activeSceneId() const { return activeSceneId_; }
    bool changePending() const { return pending_.has_value(); }

    // Frame stage 9.
    void applyPending();

private:
    struct Request {
        int position;
        std::shared_ptr<AsyncLoad> async;
    };
    std::optional<int> resolve(const std::string& name);
    std::optional<int> resolve(int position);
    bool request(std::optional<int> position, std::shared_ptr<AsyncLoad> async);
    bool build(int position, std::string& error);

    Engine& engine_;
    BuildList buildList_;
    std::optional<Request> pending_;
    std::string activeName_;
    int activePosition_ = -1;
    int activeSceneId_ = 0;
};

}  // namespace bm
