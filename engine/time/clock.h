#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Time is counted in integer ticks so that deadlines never drift: 1/60 s,
// 1/50 s (the physics step) and 1/64 s are all whole numbers of ticks.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 192000;

constexpr Ticks ticksFromSeconds(double seconds) {
    return static_cast<Ticks>(seconds * kTicksPerSecond + (seconds >= 0 ? 0.5 : -0.5));
}
constexpr double secondsFromTicks(Ticks ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

inline constexpr Ticks kPhysicsStep = kTicksPerSecond / 50;
inline constexpr Ticks kFrameAt60 = kTicksPerSecond / 60;
// A frame longer than this (a hitch, a debugger pause) advances game time by this much only.
inline constexpr Ticks kMaximumFrameTime = kTicksPerSecond / 3;

}  // namespace engine
