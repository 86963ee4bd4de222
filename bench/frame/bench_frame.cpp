// Cost of one frame of a scene: the engine's update (input, physics steps, behaviours,
// routines, animation, late ticks), building the draw list, and drawing it with SDL's
// software renderer into a 1200 × 575 surface — the slowest drawing path the game has, and
// the one a machine without a GPU uses. Each is measured alone and together.
//
// Every benchmark runs on each level of the game (Level1 … Level8, as `frameDraw/Level6`) and
// on the Sandbox; a scene named as the first argument left after the benchmark flags, or in
// $BRINDLEMOOR_BENCH_SCENE, is measured instead. The content folder is $BRINDLEMOOR_CONTENT
// or the source tree's. Frames are 1/60 s with no input, as a player standing still.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/game_setup.h"
#include "app/sdl/offscreen_renderer.h"
#include "core/render/render_list.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Bench {
    std::string scene = "Sandbox";
    std::filesystem::path dataDir;
};

// A fresh engine with the scene loaded and a second of frames run, so starts are done.
std::unique_ptr<bm::Engine> loadScene(const Bench& b, benchmark::State& state) {
    bm::EngineOptions options;
    options.contentRoot = bm::defaultContentRoot();
    options.dataDir = b.dataDir;
    std::string error;
    auto engine = bm::makeGameEngine(options, error);
    if (engine) engine->log().setEcho(false);
    if (!engine || !engine->scenes().loadNow(b.scene, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 60; ++i) engine->frame(kFrame);
    return engine;
}

void frameUpdate(benchmark::State& state, const Bench& b) {
    auto engine = loadScene(b, state);
    if (!engine) return;
    for (auto _ : state) engine->frame(kFrame);
}

void frameBuildList(benchmark::State& state, const Bench& b) {
    auto engine = loadScene(b, state);
    if (!engine) return;
    bm::RenderList list;
    for (auto _ : state) {
        list.build(*engine);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
}

void frameDraw(benchmark::State& state, const Bench& b) {
    auto engine = loadScene(b, state);
    if (!engine) return;
    bm::OffscreenRenderer renderer(engine->log());
    if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
    bm::RenderList list;
    list.build(*engine);
    for (auto _ : state) renderer.draw(list);
}

// The floor of drawing: clearing the 1200 × 575 surface and nothing else.
void frameClearOnly(benchmark::State& state, const Bench& b) {
    auto engine = loadScene(b, state);
    if (!engine) return;
    bm::OffscreenRenderer renderer(engine->log());
    if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
    bm::RenderList empty;
    for (auto _ : state) renderer.draw(empty);
}

void frameWhole(benchmark::State& state, const Bench& b) {
    auto engine = loadScene(b, state);
    if (!engine) return;
    bm::OffscreenRenderer renderer(engine->log());
    if (!renderer.ok()) return state.SkipWithError(renderer.error().c_str());
    bm::RenderList list;
    for (auto _ : state) {
        engine->frame(kFrame);
        list.build(*engine);
        renderer.draw(list);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> scenes;
    if (const char* env = std::getenv("BRINDLEMOOR_BENCH_SCENE"); env && *env) scenes = {env};
    if (argc > 1) scenes = {argv[1]};
    if (scenes.empty()) {
        for (int level = 1; level <= 8; ++level) scenes.push_back("Level" + std::to_string(level));
        scenes.push_back("Sandbox");
    }
    const auto dataDir = std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()));
    using Fn = void (*)(benchmark::State&, const Bench&);
    const std::pair<const char*, Fn> kinds[] = {{"frameUpdate", frameUpdate},
                                                {"frameBuildList", frameBuildList},
                                                {"frameDraw", frameDraw},
                                                {"frameClearOnly", frameClearOnly},
                                                {"frameWhole", frameWhole}};
    for (const std::string& scene : scenes) {
        // Each scene's run gets a store of its own: a level's start-up writes progress.
        const Bench b{scene, dataDir / scene};
        for (const auto& [name, fn] : kinds)
            benchmark::RegisterBenchmark((std::string(name) + "/" + scene).c_str(), fn, b)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return 0;
}
