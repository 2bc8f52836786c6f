// Speed of one headless frame of the level, and the heap allocations a frame
// makes once the level runs (the target is none).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "engine/engine.h"
#include "engine/save/save_store.h"
#include "scenes/scenes.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    engine::SaveStore::setStandardDirectory(std::filesystem::temp_directory_path() / "stormysea-bench");
    engine::Engine engine;
    scenes::registerGame(engine);
    engine.start("Game");
    engine.runFor(5.0);  // past the start-up and the first fades
    const long before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.stepFrame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
