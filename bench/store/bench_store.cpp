// Cost of the settings store's writes and reads on the main thread, and of a durable commit.
//
// The coin counter writes one key again and again, so the write cases are exactly that:
// storeWriteOneKey is what the frame pays per write (the commit happens on the store's
// writer thread); storeWriteOneKeyDurable waits for each write to reach the disk, which is
// the commit latency the writer thread pays. The
// store lives in a folder on the disk under test: pass it as the first argument (default: a
// fresh folder in the working directory), since a memory-backed folder would make every sync
// free and the figures meaningless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/log/log.h"
#include "core/store/settings_store.h"

namespace {

void storeWriteOneKey(benchmark::State& state, const std::filesystem::path& dir) {
    bm::Log log;
    bm::SettingsStore store(dir, log);
    if (!store.isPersistent()) state.SkipWithError("the store fell back to memory");
    int coins = 0;
    for (auto _ : state) store.setInt("NumberOfCoins", ++coins);
    state.SetItemsProcessed(state.iterations());
}

void storeWriteOneKeyDurable(benchmark::State& state, const std::filesystem::path& dir) {
    bm::Log log;
    bm::SettingsStore store(dir, log);
    if (!store.isPersistent()) state.SkipWithError("the store fell back to memory");
    int coins = 0;
    for (auto _ : state) {
        store.setInt("NumberOfCoins", ++coins);
        if (!store.flush(std::chrono::seconds(30))) state.SkipWithError("a write did not reach the disk");
    }
    state.SetItemsProcessed(state.iterations());
}

void storeReadKey(benchmark::State& state, const std::filesystem::path& dir) {
    bm::Log log;
    bm::SettingsStore store(dir, log);
    for (int n = 1; n <= 8; ++n) store.setInt("IsPicture" + std::to_string(n) + "On", 1);
    store.setInt("NumberOfCoins", 120);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("NumberOfCoins", 0));
    state.SetItemsProcessed(state.iterations());
}

void storeReadMissingKey(benchmark::State& state, const std::filesystem::path& dir) {
    bm::Log log;
    bm::SettingsStore store(dir, log);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("levelAt", 2));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bool ownDirectory = argc < 2;
    std::filesystem::path dir =
        ownDirectory ? std::filesystem::current_path() / "bench_store.tmp" : std::filesystem::path(argv[1]);
    if (ownDirectory) std::filesystem::remove_all(dir);
    benchmark::RegisterBenchmark("storeWriteOneKey", storeWriteOneKey, dir)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("storeWriteOneKeyDurable", storeWriteOneKeyDurable, dir)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("storeReadKey", storeReadKey, dir);
    benchmark::RegisterBenchmark("storeReadMissingKey", storeReadMissingKey, dir);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ownDirectory) std::filesystem::remove_all(dir);
    return 0;
}
