/*
 * Converts readings of a nanosecond clock into whole-tick frame deltas, keeping the rounding
 * remainder for the next call. nextDelta() moves the last reading forward every time; resume()
 * also raises a flag that makes the following call return kFrameAt60 and forget the remainder.
 */
#include "engine/platform/real_time_clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}  // namespace

// Members initialise in declaration order, so now_ must stay declared ahead of start_ and last_,
// which depend on it.
RealTimeClock::RealTimeClock(std::function<std::int64_t()> nowNanoseconds)
    : now_(std::move(nowNanoseconds)), start_(now_()), last_(start_) {}

std::int64_t RealTimeClock::steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Ticks RealTimeClock::nextDelta() {
    const std::int64_t now = now_();
    // A reading earlier than the last one counts as no time, never as negative time.
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - last_);
    last_ = now;
    if (resumed_) {
        resumed_ = false;
        carriedNanoseconds_ = 0;
        return kFrameAt60;
    }
    const std::int64_t nanoseconds = elapsed + carriedNanoseconds_;
    const Ticks ticks = nanoseconds * kTicksPerSecond / kNanosecondsPerSecond;
    // At 192000 ticks a second, 16,666,667 ns gives 3200 ticks; those convert back to 16,666,666
    // ns, so 1 ns is carried.
    carriedNanoseconds_ = nanoseconds - ticks * kNanosecondsPerSecond / kTicksPerSecond;
    if (ticks <= kLongestFrame) return ticks;
    // Time beyond the cap is dropped, so a stall is not paid back over later frames.
    carriedNanoseconds_ = 0;
    return kLongestFrame;
}

void RealTimeClock::resume() {
    resumed_ = true;
    last_ = now_();
}

std::int64_t RealTimeClock::elapsedNanoseconds() const { return now_() - start_; }

}  // namespace engine
