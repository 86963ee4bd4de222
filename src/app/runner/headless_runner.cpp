#include "app/runner/headless_runner.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/runner/game_setup.h"
#include "core/input/input_script.h"

namespace bm {

int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    InputScript script;
    if (!cl.inputFile.empty()) {
        std::string error;
        auto loaded = InputScript::load(cl.inputFile, error);
        if (!loaded) {
            err << "brindlemoor: " << error << "\n";
            return 2;
        }
        script = std::move(*loaded);
    }
    EngineOptions options;
    options.contentRoot = cl.contentDir.empty() ? defaultContentRoot() : std::filesystem::path(cl.contentDir);
    if (!cl.dataDir.empty()) {
        // The store lives in this folder; a fresh one is made on first use.
        std::error_code ec;
        std::filesystem::create_directories(cl.dataDir, ec);
        if (ec || !std::filesystem::is_directory(cl.dataDir)) {
            err << "brindlemoor: cannot use '" << cl.dataDir << "' as the data folder"
                << (ec ? ": " + ec.message() : std::string()) << "\n";
            return 2;
        }
    }
    options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    options.headless = true;
    std::string error;
    auto engine = makeGameEngine(options, error);
    if (!engine) {
        err << "brindlemoor: " << error << "\n";
        return 2;
    }
    bool loaded = cl.scene.empty() ? engine->scenes().loadNow(0, error) : engine->scenes().loadNow(cl.scene, error);
    if (!loaded) {
        err << "brindlemoor: " << error << "\n";
        return 2;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    uint64_t frames = cl.frames.value_or(0);
    for (uint64_t f = 1; f <= frames; ++f) {
        script.apply(f, engine->input());
        engine->frame(kFrame);
    }
    if (!cl.dumpFile.empty()) {
        std::string text = engine->dump().dump(2) + "\n";
        if (cl.dumpFile == "-") {
            out << text;
        } else {
            std::ofstream file(cl.dumpFile);
            if (!(file << text)) {
                err << "brindlemoor: cannot write the dump to '" << cl.dumpFile << "'\n";
                return 2;
            }
        }
    }
    return 0;
}

}  // namespace bm
