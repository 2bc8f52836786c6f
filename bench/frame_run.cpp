/*
 * Steps an engine through a scripted run and reports the median time and mean allocations of a
 * frame. The script is called before the measurement of each frame, so its own work is in neither
 * figure.
 */
#include "bench/frame_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/engine.h"

namespace bench {

// bench/instructions.sh counts what runs inside this function, by its name.
[[gnu::noinline]] void measuredFrame(engine::Engine& engine) { engine.stepFrame(); }

// The script gets the frame's index from 0 and ends the run by returning false. The count must not
// be negative, as it sizes the vector.
FrameFigures runFrames(engine::Engine& engine, int frames, const std::function<bool(int)>& script) {
    std::vector<double> times(static_cast<std::size_t>(frames));
    long allocations = 0;
    int run = 0;
    for (; run < frames && script(run); ++run) {
        const long before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        measuredFrame(engine);
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        times[static_cast<std::size_t>(run)] = std::chrono::duration<double, std::micro>(end - start).count();
    }
    if (run == 0) return {};
    // Drops the slots of frames not run, whose zeros would pull the median down.
    times.resize(static_cast<std::size_t>(run));
    // Puts only the middle value in place, without a full sort. For 4 frames that is index 2, the
    // upper of the middle two.
    std::nth_element(times.begin(), times.begin() + run / 2, times.end());
    return {run, times[static_cast<std::size_t>(run / 2)], static_cast<double>(allocations) / run};
}

void print(const char* name, const FrameFigures& figures) {
    std::printf("%s: %d frames, median %.2f us per frame, %.3f allocations per frame\n", name, figures.frames,
                figures.medianMicroseconds, figures.allocationsPerFrame);
}

}  // namespace bench
