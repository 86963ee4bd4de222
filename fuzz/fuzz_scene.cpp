// Any bytes as a scene file: read with the content file limits, built with the game's
// classes and the shipped templates, woken, run for two frames and taken down again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/read_json_file.h"
#include "core/engine/core_types.h"
#include "core/engine/engine.h"
#include "game/game_types.h"

namespace {

// One engine is built on the first call and reused for every later input, so the content is loaded
// once and each input has to clear up after itself.
bm::Engine& engine() {
    static std::unique_ptr<bm::Engine> made = [] {
        bm::EngineOptions options;
        options.contentRoot = BRINDLEMOOR_FUZZ_CONTENT_DIR;
        // mkdtemp overwrites the six X characters in place, so it needs this writable string,
        // which then holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        options.dataDir = pattern;
        auto e = std::make_unique<bm::Engine>(std::move(options));
        e->log().setEcho(false);
        bm::registerCoreTypes(*e);
        bm::registerGameTypes(*e);
        std::string error;
        if (!e->loadContent(error)) std::abort();
        return e;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bm::Engine& e = engine();
    std::string error;
    nlohmann::json scene;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!bm::parseJsonText(text, "fuzz.json", scene, error)) return 0;
    std::vector<bm::GameObject*> roots;
    try {
        roots = e.loader().buildScene(scene, "fuzz.json", e.scenes().activeSceneId());
    } catch (const bm::LoadError&) {
        // A LoadError is an accepted way to refuse a scene; any other exception leaves the
        // function and counts as a finding.
        return 0;
    }
    // The roots are held as Refs and tested before each use, since waking them or running a frame
    // may destroy one.
    std::vector<bm::Ref<bm::GameObject>> made(roots.begin(), roots.end());
    for (auto& root : made)
        if (root) e.graph().activate(*root);
    e.frame(1.0f / 60.0f);
    e.frame(1.0f / 60.0f);
    for (auto& root : made)
        if (root) e.destroy(*root);
    e.frame(1.0f / 60.0f);
    // The log belongs to the shared engine and would otherwise grow from input to input.
    e.log().clear();
    return 0;
}
