/*
 * Builds a whole engine for a test and drives it frame by frame. The constructor settles the
 * folders, creates the engine, registers the core and game types and only then loads content. A
 * failed setup throws, so no test runs on a half-built engine.
 */
#include "support/scene_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/engine/core_types.h"
#include "game/game_types.h"

namespace bm::test {

SceneFixture::SceneFixture(EngineOptions options) {
    if (options.dataDir.empty()) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, which
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        // Only a folder made here is remembered as owned; one named by the caller is not deleted
        // by the destructor.
        ownedDataDir_ = options.dataDir = pattern;
    }
    // The player's own settings are never read or written by a test.
    if (options.configDir.empty()) options.configDir = options.dataDir / "config";
    engine_ = std::make_unique<Engine>(std::move(options));
    engine_->log().setEcho(false);
    registerCoreTypes(*engine_);
    registerGameTypes(*engine_);
    std::string error;
    if (!engine_->loadContent(error)) throw std::runtime_error(error);
}

SceneFixture::~SceneFixture() {
    // The engine goes before the folder it was given as its data folder. With an error_code, a
    // failed removal does not throw out of the destructor.
    engine_.reset();
    std::error_code ec;
    if (!ownedDataDir_.empty()) std::filesystem::remove_all(ownedDataDir_, ec);
}

std::vector<GameObject*> SceneFixture::load(const std::string& sceneJson) {
    auto json = nlohmann::json::parse(sceneJson);
    auto roots = engine_->loader().buildScene(json, "snippet", engine_->scenes().activeSceneId());
    // Activation waits until the snippet is built, so an object that becomes active finds the
    // others already there.
    for (auto* r : roots) engine_->graph().activate(*r);
    return roots;
}

GameObject& SceneFixture::object(const std::string& name, GameObject* parent) {
    return engine_->createObject(name, parent);
}

GameObject* SceneFixture::findAny(const std::string& name) {
    for (GameObject* o : engine_->graph().objects())
        if (o && o->alive() && !o->destroyRequested() && o->name == name) return o;
    return nullptr;
}

EngineOptions SceneFixture::shippedContent() {
    EngineOptions options;
    options.contentRoot = BRINDLEMOOR_CONTENT_DIR;
    return options;
}

void SceneFixture::script(const std::string& text) {
    std::string error;
    auto parsed = InputScript::parse(text, error);
    if (!parsed) throw std::runtime_error(error);
    script_ = std::move(*parsed);
    scriptBase_ = engine_->clock().frameCount();
}

void SceneFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Input is applied before the frame that should see it. With scriptBase_ and the frame
        // count both at 120, the next frame is number 1 of the script.
        script_.apply(engine_->clock().frameCount() + 1 - scriptBase_, engine_->input());
        engine_->frame(frameTime_);
    }
}

// Rounds to the nearest frame instead of cutting off: 1.2 s at 1/60 s is 72 frames even if the
// float quotient lands just below.
void SceneFixture::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / frameTime_))); }

nlohmann::json SceneFixture::field(const Component& c, const std::string& name) const {
    // A component without class info of its own is looked up by its C++ type; an unregistered type
    // ends in the same error as an unknown field.
    const ClassInfo* info = c.classInfo() ? c.classInfo() : engine_->types().find(std::type_index(typeid(c)));
    const FieldInfo* f = info ? info->field(name) : nullptr;
    if (!f) throw std::runtime_error("no field '" + name + "'");
    return f->dump(c);
}

std::vector<std::string> levelScenes(bool withRooms) {
    std::vector<std::string> out;
    for (int k = 1; k <= 8; ++k) out.push_back("Level" + std::to_string(k));
    if (withRooms)
        for (int k = 1; k <= 12; ++k) out.push_back("Mem" + std::to_string(k));
    return out;
}

}  // namespace bm::test
