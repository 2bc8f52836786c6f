/*
 * Moves a nanosecond counter by hand and checks the ticks that RealTimeClock::nextDelta() makes of
 * each move, including stalls, resumes and steps backwards.
 */
#include "engine/platform/real_time_clock.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using engine::kTicksPerSecond;
using engine::RealTimeClock;

constexpr std::int64_t kMillisecond = 1'000'000;

class RealTimeClockTest : public ::testing::Test {
protected:
    // Declared before clock_, whose callback reads it.
    std::int64_t now_ = 5'000 * kMillisecond;
    RealTimeClock clock_{[this] { return now_; }};
};

TEST_F(RealTimeClockTest, CountsFramesInTicksWithoutDriftingOverAMinute) {
    // 1/60 s is no whole number of nanoseconds: what is left over carries on.
    engine::Ticks total = 0;
    for (int frame = 1; frame <= 3600; ++frame) {
        // Worked out from the frame number, so truncation does not add up: frame 1 is at
        // 16,666,666 ns, frame 3 at exactly 50,000,000.
        now_ = 5'000 * kMillisecond + frame * 1'000'000'000LL / 60;
        total += clock_.nextDelta();
    }
    EXPECT_NEAR(static_cast<double>(total), 60.0 * kTicksPerSecond, 1.0);
}

TEST_F(RealTimeClockTest, AStallCountsAsATenthOfASecondAndAResumeAsOneFrame) {
    now_ += 2'500 * kMillisecond;  // a dragged window
    EXPECT_EQ(clock_.nextDelta(), kTicksPerSecond / 10);
    now_ += 16 * kMillisecond;
    // The 2.4 s cut from the stall are not paid out later.
    EXPECT_EQ(clock_.nextDelta(), engine::ticksFromSeconds(0.016));

    now_ += 30'000 * kMillisecond;  // minimised for half a minute
    clock_.resume();
    now_ += 40 * kMillisecond;
    // 40 ms is below the tenth of a second, so the cap cannot explain this result.
    EXPECT_EQ(clock_.nextDelta(), engine::kFrameAt60);
    now_ += 10 * kMillisecond;
    EXPECT_EQ(clock_.nextDelta(), engine::ticksFromSeconds(0.010));
}

TEST_F(RealTimeClockTest, AClockGoingBackwardsGivesAnEmptyFrame) {
    now_ -= 10 * kMillisecond;
    EXPECT_EQ(clock_.nextDelta(), 0);
}

}  // namespace
