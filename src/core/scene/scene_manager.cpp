/*
 * Turns a scene name or build position into a replacement of the current scene. Requests made
 * during play only leave a checked position in pending_, and applyPending carries it out later;
 * loadNow skips that slot and builds straight away. Both ways end in build, which makes the new
 * objects beside the old ones and swaps only on success.
 */
#include "core/scene/scene_manager.h"

#include <fstream>

#include "core/data/read_json_file.h"
#include "core/data/scene_loader.h"
#include "core/engine/engine.h"

namespace bm {

std::optional<int> SceneManager::resolve(const std::string& name) {
    auto position = buildList_.positionOf(name);
    if (!position)
        engine_.log().error("scene '" + name + "' is not in the build list; nothing is loaded (scenes: " +
                            buildList_.names() + ")");
    return position;
}

std::optional<int> SceneManager::resolve(int position) {
    if (!buildList_.at(position)) {
        engine_.log().error("no scene at build position " + std::to_string(position) + "; nothing is loaded");
        return std::nullopt;
    }
    return position;
}

bool SceneManager::request(std::optional<int> position, std::shared_ptr<AsyncLoad> async) {
    // An unknown scene stops here, before pending_ is touched, so an earlier valid request still
    // stands.
    if (!position) return false;
    // A later request replaces an earlier one of the same frame, as the last word counts.
    if (pending_ && pending_->async) pending_->async->failed = true;
    pending_ = Request{*position, std::move(async)};
    return true;
}

bool SceneManager::loadScene(const std::string& name) { return request(resolve(name), nullptr); }
bool SceneManager::loadScene(int position) { return request(resolve(position), nullptr); }

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    // The caller and the pending request share op: applyPending writes its progress there and
    // reads allowSceneActivation back from it.
    return request(resolve(name), op) ? op : nullptr;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int position) {
    auto op = std::make_shared<AsyncLoad>();
    return request(resolve(position), op) ? op : nullptr;
}

bool SceneManager::loadNow(const std::string& name, std::string& error) {
    auto position = buildList_.positionOf(name);
    if (!position) {
        error = "scene '" + name + "' is not in the build list (scenes: " + buildList_.names() + ")";
        return false;
    }
    return build(*position, error);
}

bool SceneManager::loadNow(int position, std::string& error) {
    if (!buildList_.at(position)) {
        error = "no scene at build position " + std::to_string(position);
        return false;
    }
    return build(position, error);
}

void SceneManager::applyPending() {
    if (!pending_) return;
    if (pending_->async) {
        AsyncLoad& op = *pending_->async;
        op.progress = 0.9f;
        // The request stays in pending_, so each later call looks at the flag again until the
        // caller allows activation.
        if (!op.allowSceneActivation) return;
    }
    // Copied out and cleared before build runs, because build activates the new objects. A hook
    // that asks for another scene then fills an empty slot, and its request survives for the next
    // call.
    Request r = *pending_;
    pending_.reset();
    std::string error;
    if (!build(r.position, error)) {
        engine_.log().error(error);
        if (r.async) r.async->failed = true;
        return;
    }
    if (r.async) {
        r.async->progress = 1.0f;
        r.async->isDone = true;
    }
}

bool SceneManager::build(int position, std::string& error) {
    const BuildList::Entry& entry = *buildList_.at(position);
    nlohmann::json json;
    if (!readJsonFile(entry.file, json, error)) return false;
    // Old and new objects exist side by side for a while, so they need different ids for
    // destroyScene to remove only the old ones. The first load gets 1; a failed one leaves
    // activeSceneId_ alone, so the next attempt uses the same number.
    int newId = activeSceneId_ + 1;
    std::vector<GameObject*> roots;
    try {
        roots = engine_.loader().buildScene(json, entry.file.string(), newId);
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
    // The old scene goes only once the new one has been built without error.
    engine_.graph().destroyScene(activeSceneId_);
    activeSceneId_ = newId;
    activeName_ = entry.name;
    activePosition_ = position;
    engine_.sceneChanged();
    // Activation comes last, so creation hooks already see the new scene's name, position and id.
    for (auto* root : roots) engine_.graph().activate(*root);
    return true;
}

}  // namespace bm
