#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/base/log.h"
#include "scenes/random_player.h"
#include "scenes/scenes.h"
#include "support/engine_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes of heap in use: the sanitizer's own count in its build (it replaces malloc), else glibc's.
std::int64_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

int soakMinutes() {
    const char* text = std::getenv("STORMYSEA_SOAK_MINUTES");
    return text != nullptr && *text != '\0' ? std::atoi(text) : 5;
}

class SoakMemoryTest : public EngineTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // Plays for `seconds` of game time; the log is emptied as it goes, so that only the game's own memory counts.
    void play(RandomPlayer& player, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int frame = 0; frame < frames; ++frame) {
            player.play(engine_.input());
            step();
            if (frame % 600 == 0) engine::Log::clear();
        }
        engine::Log::clear();
    }
};

TEST_P(SoakMemoryTest, MinutesOfRandomPlayLeaveTheHeapFlat) {
    scenes::registerGame(engine_);
    engine_.start("Game");
    RandomPlayer player(GetParam());
    play(player, 60.0);  // pools, caches and the log's own storage reach their size
    const std::int64_t before = heapInUse();
    play(player, soakMinutes() * 60.0);
    const std::int64_t grown = heapInUse() - before;
    RecordProperty("heap_growth_bytes", std::to_string(grown));
    EXPECT_LT(grown, 64 * 1024) << "the heap grew by " << grown << " bytes over " << soakMinutes() << " minutes";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakMemoryTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
