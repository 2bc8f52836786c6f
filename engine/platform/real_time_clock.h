#pragma once

#include <cstdint>
#include <functional>

#include "engine/time/clock.h"

namespace engine {

// Turns a monotonic clock into the frame loop's real deltas, in ticks.
class RealTimeClock {
public:
    // A stall longer than this (a dragged window, a debugger) counts as this much.
    static constexpr Ticks kLongestFrame = kTicksPerSecond / 10;

    // `nowNanoseconds` reads the monotonic clock; tests give their own.
    explicit RealTimeClock(std::function<std::int64_t()> nowNanoseconds = steadyNanoseconds);

    // The time since the previous call (or since construction or the last
    // resume), capped at kLongestFrame.
    Ticks nextDelta();
    // After a pause in the loop (minimised, focus lost): the next frame
    // counts one nominal frame, not the time away.
    void resume();
    // Nanoseconds since construction, from the same clock.
    std::int64_t elapsedNanoseconds() const;

    static std::int64_t steadyNanoseconds();

private:
    std::function<std::int64_t()> now_;
    std::int64_t start_;
    std::int64_t last_;
    bool resumed_ = false;
    // Ticks are 1/192000 s: the nanoseconds left over carry to the next frame.
    std::int64_t carriedNanoseconds_ = 0;
};

}  // namespace engine
