/*
 * Builds a ready engine and works out its options, including which content folder it reads.
 */
#include "app/runner/game_setup.h"

#include <cstdlib>

#include "core/engine/core_types.h"
#include "game/game_types.h"

namespace bm {

std::unique_ptr<Engine> makeGameEngine(EngineOptions options, std::string& error) {
    auto engine = std::make_unique<Engine>(std::move(options));
    // Both sets of classes are registered before loadContent, so they are known when the content
    // is read.
    registerCoreTypes(*engine);
    registerGameTypes(*engine);
    if (!engine->loadContent(error)) return nullptr;
    return engine;
}

std::filesystem::path defaultContentRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BRINDLEMOOR_CONTENT"); env && *env) return env;
    return BRINDLEMOOR_CONTENT_DIR;
}

EngineOptions engineOptions(const CommandLine& cl, bool headless) {
    EngineOptions options;
    // --content-dir wins over the environment variable, which wins over the built-in folder.
    options.contentRoot = cl.contentDir.empty() ? defaultContentRoot() : std::filesystem::path(cl.contentDir);
    options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    options.headless = headless;
    return options;
}

}  // namespace bm
