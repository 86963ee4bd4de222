#pragma once
// A small game of empty scenes (tests/data/flow: the 24 build positions of the
// game, "Level2" carrying a loader copy) for the scene-flow behaviours, with
// short ways to the store, the sounds heard and the loader.
#include <gtest/gtest.h>

#include <string>

#include "core/audio/audio_system.h"
#include "core/store/store_system.h"
#include "support/scene_fixture.h"

namespace bm::test {

// A loader with its screen (off) and bar, and music and ambience objects beside it.
inline constexpr const char* kLoaderObjects = R"(
  {"id": "loader", "name": "Loader", "components": [
     {"type": "LoadingManager", "fields": {"_loaderCanvas": {"ref": "screen"}, "_progressBar": {"ref": "bar"},
                                           "Music": {"ref": "music"}, "Ambience": {"ref": "ambience"}}}],
   "children": [
     {"id": "screen", "name": "LoadingScreen", "active": false, "components": [{"type": "Canvas"}],
      "children": [{"id": "bar", "name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
  {"id": "music", "name": "Music"},
  {"id": "ambience", "name": "Ambience"})";

class FlowTest : public ::testing::Test {
protected:
    static EngineOptions options() {
        EngineOptions o;
        o.contentRoot = BRINDLEMOOR_TEST_DATA_DIR "/flow";
        return o;
    }

    // Loads the (empty) scene `name` at once and adds the objects of `objects` to it.
    void enter(const std::string& name, const std::string& objects = "") {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(name, error)) << error;
        if (!objects.empty()) f.load(R"({"objects": [)" + objects + "]}");
    }
    StoreSystem& store() { return *f.engine().system<StoreSystem>(); }
    int timesHeard(const std::string& clip) { return f.engine().system<AudioSystem>()->playCount(clip); }
    const std::string& scene() { return f.engine().scenes().activeSceneName(); }
    float timeScale() { return f.engine().clock().timeScale(); }

    SceneFixture f{options()};
};

}  // namespace bm::test
