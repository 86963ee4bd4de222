#include "app/sdl/headless_screenshot.h"

#include <fstream>
#include <ostream>

#include "app/runner/game_setup.h"
#include "app/sdl/offscreen_renderer.h"
#include "core/input/input_script.h"

namespace bm {

int runHeadlessScreenshot(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    InputScript script;
    std::string error;
    if (!cl.inputFile.empty()) {
        auto loaded = InputScript::load(cl.inputFile, error);
        if (!loaded) {
            err << "brindlemoor: " << error << "\n";
            return 2;
        }
        script = std::move(*loaded);
    }
    EngineOptions options;
    options.contentRoot = cl.contentDir.empty() ? defaultContentRoot() : std::filesystem::path(cl.contentDir);
    options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    options.headless = true;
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
    OffscreenRenderer renderer(engine->log());
    if (!renderer.ok()) {
        err << "brindlemoor: " << renderer.error() << "\n";
        return 2;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    const uint64_t frames = cl.frames.value_or(0);
    for (uint64_t f = 1; f <= frames; ++f) {
        script.apply(f, engine->input());
        engine->frame(kFrame);
    }
    // Only the last frame is looked at, so only it is drawn.
    RenderList list;
    list.build(*engine);
    renderer.draw(list);
    if (!renderer.savePng(cl.screenshotFile, error)) {
        err << "brindlemoor: " << error << "\n";
        return 2;
    }
    if (!cl.dumpFile.empty()) {
        std::string text = engine->dump().dump(2) + "\n";
        if (cl.dumpFile == "-") {
            out << text;
        } else if (std::ofstream file(cl.dumpFile); !(file << text)) {
            err << "brindlemoor: cannot write the dump to '" << cl.dumpFile << "'\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace bm
