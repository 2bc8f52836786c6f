/*
 * Checks the pool that hands out memory blocks by size class, first through direct calls and then
 * through coroutine routines whose frames use it. The direct tests watch the free count, the
 * addresses and the contents of blocks, giving each block back with the size it was asked for. The
 * routine tests start coroutines on a host component and step the engine until they end, so a
 * damaged frame would show up as a wrong total.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

namespace pool = engine::block_pool;

TEST(BlockPoolTest, AReleasedBlockIsTheNextOneGivenAndTheFreeCountComesBack) {
    // Makes sure that a block is ready, so the allocation takes one off the free list and the
    // count falls by exactly one.
    pool::reserve(1);
    const int before = pool::freeCount(100);
    void* first = pool::allocate(100);
    EXPECT_EQ(pool::freeCount(100), before - 1);
    pool::deallocate(first, 100);
    EXPECT_EQ(pool::freeCount(100), before);
    void* again = pool::allocate(100);
    EXPECT_EQ(again, first);
    pool::deallocate(again, 100);
}

// More at once than any class holds ready: the class grows, and no two live
// blocks share a byte.
TEST(BlockPoolTest, ManyLiveBlocksAreDistinctAndKeepTheirContents) {
    constexpr std::size_t kSize = 200;
    constexpr int kCount = 300;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < kCount; ++i) {
        auto* block = static_cast<unsigned char*>(pool::allocate(kSize));
        std::memset(block, i & 0xff, kSize);
        blocks.push_back(block);
    }
    // Checked only after all 300 blocks are filled, so a later block overlapping an earlier one
    // would have spoiled its bytes. The pattern repeats after 256 blocks, so blocks 0 and 256 look
    // alike; the address check below covers such pairs.
    for (int i = 0; i < kCount; ++i)
        EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + kSize, [i](unsigned char b) { return b == (i & 0xff); })) << i;
    // Sorts a copy. Neighbouring addresses at least 200 bytes apart mean that no two blocks
    // overlap.
    std::vector<unsigned char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], std::ptrdiff_t(kSize));
    for (unsigned char* block : blocks) pool::deallocate(block, kSize);
    EXPECT_GE(pool::freeCount(kSize), kCount);
}

TEST(BlockPoolTest, ABlockLargerThanTheBiggestClassComesFromTheHeap) {
    constexpr std::size_t kSize = 64 * 1024;
    EXPECT_EQ(pool::freeCount(kSize), 0);
    auto* block = static_cast<unsigned char*>(pool::allocate(kSize));
    std::memset(block, 7, kSize);
    // Touches the last byte, to show that the full 64 KiB is usable.
    EXPECT_EQ(block[kSize - 1], 7);
    pool::deallocate(block, kSize);
}

class BigFrameHost : public engine::Component {
public:
    int total = 0;

    // Its locals live across a wait, so the frame is larger than any class.
    engine::Routine sumOverFrames() {
        // Filled before the wait and read after it, which forces the whole array into the
        // coroutine frame.
        std::array<int, 4096> values{};
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i % 7);
        co_await engine::nextFrame();
        for (const int v : values) total += v;
    }

    // Adds one to the total when it finishes. With zero frames it ends without waiting at all.
    engine::Routine countFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
        ++total;
    }
};

class BlockPoolRoutineTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("S", [this](engine::Scene& s) { host_ = &s.createObject("host").addComponent<BigFrameHost>(); });
    }
    BigFrameHost* host_ = nullptr;
};

TEST_F(BlockPoolRoutineTest, ARoutineWithALargeFrameRunsAndEnds) {
    const engine::RoutineHandle handle = host_->startRoutine(host_->sumOverFrames());
    step(2);
    EXPECT_FALSE(engine_.routines().isRunning(handle));
    int expected = 0;
    // 4096 values are 585 full runs of 0 to 6, each adding 21, plus a final 0, which makes 12285.
    for (int i = 0; i < 4096; ++i) expected += i % 7;
    EXPECT_EQ(host_->total, expected);
}

// Frames given back by ended routines are taken again by new ones, while
// others are still live, over many rounds.
TEST_F(BlockPoolRoutineTest, RoutinesStartedAndEndedInRoundsAllFinish) {
    for (int round = 0; round < 20; ++round) {
        // Waits range from 0 to 4 frames while each round steps only once, so routines of several
        // rounds overlap and frames are returned in a different order than they were taken.
        for (int i = 0; i < 40; ++i) host_->startRoutine(host_->countFrames(i % 5));
        step();
    }
    // Lets the longest routines of the last round finish; each of the 800 must have counted
    // exactly once.
    step(5);
    EXPECT_EQ(host_->total, 20 * 40);
}

}  // namespace
