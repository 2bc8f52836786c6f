#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/save/save_store.h"
#include "support/save_folder.h"

namespace {

using engine::Log;
using engine::SaveStore;
using namespace save_test;

using SaveCrashTest = SaveFolderTest;

// "<step>:" and then bytes that follow from the step, longer with each step
// (up to some 70 kB, then short again), so that a torn or stale file shows.
std::string payloadFor(int step) {
    const std::size_t length = 64 + static_cast<std::size_t>(step % 2000) * 37;
    std::string payload = std::to_string(step) + ":";
    payload.reserve(payload.size() + length);
    for (std::size_t i = 0; i < length; ++i) payload += static_cast<char>('a' + (step * 7 + i * 13) % 26);
    return payload;
}

// The step a payload was made for, when it is whole.
std::optional<int> stepOf(const std::string& payload) {
    int step = 0;
    const auto [end, error] = std::from_chars(payload.data(), payload.data() + payload.size(), step);
    if (error != std::errc() || end == payload.data() + payload.size() || *end != ':') return std::nullopt;
    if (payload != payloadFor(step)) return std::nullopt;
    return step;
}

// The sanitizer's runtime makes each fork slow (it copies a vast shadow map), so its build kills fewer times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultRounds = 100;
#else
constexpr int kDefaultRounds = 300;
#endif

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// Saves the next payloads for ever, telling the parent the step of each save that returned.
[[noreturn]] void saveForEver(const fs::path& file, int reportFd) {
    SaveStore store(file);
    int step = stepOf(store.loadString("payload", "0:")).value_or(0);
    for (;;) {
        store.saveString("payload", payloadFor(++step));
        if (store.lastWrite() != SaveStore::WriteState::Durable) ::_exit(3);
        if (::write(reportFd, &step, sizeof step) != sizeof step) ::_exit(4);
    }
}

// Reads one step from the child; nothing once it has gone.
std::optional<int> nextReport(int fd) {
    int step = 0;
    ssize_t got;
    do {
        got = ::read(fd, &step, sizeof step);
    } while (got < 0 && errno == EINTR);
    if (got != sizeof step) return std::nullopt;
    return step;
}

TEST_F(SaveCrashTest, AWriterKilledAtAnyMomentLeavesTheLastReturnedSaveOrANewerOneWhole) {
    const int rounds = environmentNumber("STORMYSEA_CRASH_ROUNDS", kDefaultRounds);
    const unsigned seed = static_cast<unsigned>(environmentNumber("STORMYSEA_CRASH_SEED", 1));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int killedMidWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForEver(file(), fds[1]);
        }
        ::close(fds[1]);
        // At least one save, then a random moment: after a few more, and a little spinning.
        std::optional<int> lastReturned = nextReport(fds[0]);
        for (int more = std::uniform_int_distribution(0, 3)(random); more > 0 && lastReturned; --more)
            lastReturned = nextReport(fds[0]);
        for (int spin = std::uniform_int_distribution(0, 3000)(random); spin > 0; --spin) ::sched_yield();
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reports still in the pipe are saves that returned before the kill.
        while (const auto later = nextReport(fds[0])) lastReturned = later;
        ::close(fds[0]);
        ASSERT_TRUE(lastReturned.has_value()) << "the child saved nothing (status " << status << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

        if (temporariesOf(file()) > 0) ++killedMidWrite;
        Log::clear();
        SaveStore store(file());
        const auto saved = stepOf(store.loadString("payload", ""));
        ASSERT_TRUE(saved.has_value()) << "the file is torn";
        EXPECT_TRUE(Log::entries().empty());
        // The save the kill cut short may or may not have made it.
        EXPECT_GE(*saved, *lastReturned);
        EXPECT_LE(*saved, *lastReturned + 1);
        EXPECT_EQ(temporariesOf(file()), 0);  // the dead writer's temporary is swept by the next reader
    }
    RecordProperty("rounds_killed_mid_write", killedMidWrite);
    EXPECT_GT(killedMidWrite, 0) << "no kill landed during a write: the test proved nothing";
}

}  // namespace
