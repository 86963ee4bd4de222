// Cost of a crowded fight: the Arena plus 200 active monsters (bugs patrolling, zombies
// following, flyers chasing with their avoidance rays), 50 homing bombs and 1,000 coins thrown
// out as loot, all on a long floor right of the Arena. Measures the engine's whole frame update
// (physics steps, behaviours, routines, animation) at 1/60 s, and the allocations per frame once
// the loot has settled. The content folder is $BRINDLEMOOR_CONTENT or the source tree's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/runner/game_setup.h"
#include "combat/ejector.h"
#include "combat/flyer.h"
#include "combat/walker.h"
#include "core/data/object_template.h"
#include "core/engine/engine.h"

namespace {

std::atomic<long long> gAllocations{0};

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBugs = 120;
constexpr int kZombies = 40;
constexpr int kFlyers = 40;
constexpr int kBombs = 50;
constexpr int kCoins = 1000;

std::shared_ptr<const bm::ObjectTemplate> templateNamed(bm::Engine& engine, const char* name) {
    std::string error;
    return engine.assets().get<bm::ObjectTemplate>(name, error);
}

// The Arena with the crowd added, run for two seconds so that starts are done and loot has landed.
std::unique_ptr<bm::Engine> crowdedArena(benchmark::State& state) {
    bm::EngineOptions options;
    options.contentRoot = bm::defaultContentRoot();
    options.dataDir = std::filesystem::temp_directory_path() / "brindlemoor_bench_combat";
    std::string error;
    auto engine = bm::makeGameEngine(options, error);
    if (engine) engine->log().setEcho(false);
    if (!engine || !engine->scenes().loadNow("Arena", error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    bm::Engine& e = *engine;
    const std::string floor = R"({"objects": [{"name": "CrowdFloor", "layer": 8, "position": [1100, -0.5],
        "components": [{"type": "BoxCollider2D", "fields": {"size": [2000, 1]}}]}]})";
    for (auto* root : e.loader().buildScene(nlohmann::json::parse(floor), "crowd", e.scenes().activeSceneId()))
        e.graph().activate(*root);

    auto bug = templateNamed(e, "Bug"), zombie = templateNamed(e, "Zombie"), flyer = templateNamed(e, "Flyer");
    auto bomb = templateNamed(e, "Bomb"), coin = templateNamed(e, "Coin");
    if (!bug || !zombie || !flyer || !bomb || !coin) {
        state.SkipWithError("a combat template is missing");
        return nullptr;
    }
    for (int i = 0; i < kBugs; ++i) e.instantiate(*bug, {150.0f + 12.0f * i, 0.31f});
    for (int i = 0; i < kZombies; ++i)
        e.instantiate(*zombie, {156.0f + 35.0f * i, 0.56f}, 0.0f,
                      [](bm::GameObject& o) { o.getComponent<bm::Walker>()->followPlayer = true; });
    for (int i = 0; i < kFlyers; ++i)
        e.instantiate(*flyer, {160.0f + 35.0f * i, 3.0f}, 0.0f,
                      [](bm::GameObject& o) { o.getComponent<bm::Flyer>()->attentionRange = 1e6f; });
    // Far enough that no bomb reaches the player while measured; they never expire.
    for (int i = 0; i < kBombs; ++i)
        e.instantiate(*bomb, {1500.0f + 10.0f * i, 6.0f}, 0.0f,
                      [](bm::GameObject& o) { o.getComponent<bm::Flyer>()->lifeSpan = 0.0f; });
    for (int i = 0; i < kCoins; ++i)
        e.instantiate(*coin, {150.0f + 1.5f * i, 2.0f}, 0.0f,
                      [](bm::GameObject& o) { o.getComponent<bm::Ejector>()->launchOnStart = true; });
    for (int i = 0; i < 120; ++i) e.frame(kFrame);
    return engine;
}

void crowdFrame(benchmark::State& state) {
    auto engine = crowdedArena(state);
    if (!engine) return;
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        engine->frame(kFrame);
        ++frames;
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["objects"] = static_cast<double>(engine->graph().objects().size());
}

}  // namespace

// Counts every allocation of the process; the bench runs on one thread.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK(crowdFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
