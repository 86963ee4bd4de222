#include "app/runner/headless_runner.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/runner/game_setup.h"
#include "core/engine/frame_loop.h"

namespace bm {

namespace {

// The store lives in this folder. It is made here so that one that cannot be made fails
// the run with one line; the store itself would only log it and keep progress in memory.
bool makeDataFolder(const CommandLine& cl, std::ostream& err) {
    if (cl.dataDir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(cl.dataDir, ec);
    if (!ec && std::filesystem::is_directory(cl.dataDir)) return true;
    err << "brindlemoor: cannot use '" << cl.dataDir << "' as the data folder"
        << (ec ? ": " + ec.message() : std::string()) << "\n";
    return false;
}
}  // namespace

std::optional<InputScript> readInputScript(const CommandLine& cl, std::ostream& err) {
    if (cl.inputFile.empty()) return InputScript{};
    std::string error;
    auto script = InputScript::load(cl.inputFile, error);
    if (!script) err << "brindlemoor: " << error << "\n";
    return script;
}

int writeDump(const Engine& engine, const CommandLine& cl, std::ostream& out, std::ostream& err) {
    if (cl.dumpFile.empty()) return 0;
    const std::string text = engine.dump().dump(2) + "\n";
    if (cl.dumpFile == "-") {
        out << text;
    } else if (std::ofstream file(cl.dumpFile); !(file << text)) {
        err << "brindlemoor: cannot write the dump to '" << cl.dumpFile << "'\n";
        return 2;
    }
    return 0;
}

int runHeadless(const CommandLine& cl, std::ostream& err, const EndOfRun& endOfRun) {
    const auto script = readInputScript(cl, err);
    if (!script || !makeDataFolder(cl, err)) return 2;
    std::string error;
    auto engine = makeGameEngine(engineOptions(cl, true), error);
    if (!engine) {
        err << "brindlemoor: " << error << "\n";
        return 2;
    }
    const bool loaded =
        cl.scene.empty() ? engine->scenes().loadNow(0, error) : engine->scenes().loadNow(cl.scene, error);
    if (!loaded) {
        err << "brindlemoor: " << error << "\n";
        return 2;
    }
    // Drawn frames of 1/rate s until the game has run its frames; the script feeds each game
    // frame, so the game plays the same at any rate.
    const uint64_t frames = cl.frames.value_or(0);
    const double drawn = 1.0 / cl.frameRate;
    FrameLoop loop(*engine);
    const auto feed = [&](uint64_t frame) { script->apply(frame, engine->input()); };
    while (engine->clock().frameCount() < frames)
        loop.advance(drawn, feed, [](uint64_t) {}, frames - engine->clock().frameCount());
    return endOfRun(*engine);
}

int runHeadless(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    return runHeadless(cl, err, [&](Engine& engine) { return writeDump(engine, cl, out, err); });
}

}  // namespace bm
