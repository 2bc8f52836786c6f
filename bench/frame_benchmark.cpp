// Speed of one headless frame of the level, and the heap allocations a frame
// makes once the level runs (the target is none).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/save/save_store.h"
#include "scenes/scenes.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The counting replacement pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_LevelFrame(benchmark::State& state) {
    engine::SaveStore::setStandardDirectory(std::filesystem::temp_directory_path() / "stormysea-bench");
    engine::Engine engine;
    scenes::registerGame(engine);
    engine.start("Game");
    engine.runFor(5.0);  // past the start-up and the first fades
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.stepFrame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
