#pragma once

#include <memory>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/base/object.h"
#include "engine/time/routine.h"

namespace engine {

struct RoutineState {
    RoutineHandle handle;
    const Component* owner = nullptr;
    Routine::Coro top;
    Routine::Coro current;
    RoutineWait wait;
    // How far past its deadline a game-time wait was resumed: the next such
    // wait starts from the deadline, so that repeating waits keep their period.
    Ticks gameLate = 0;
    bool running = false;
    bool ended = false;
};

// Runs the timed routines of all components, once per frame, in the order in
// which they were started.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle start(const Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    int runningCount(const Component& owner) const;

    void resumeAll(int frame, Ticks gameNow, Ticks realNow);

private:
    RoutineState* find(RoutineHandle handle) const;
    bool isReady(const RoutineState& state, int frame, Ticks gameNow, Ticks realNow) const;
    void run(RoutineState& state);
    void end(RoutineState& state);
    void resumeWaitersOf(RoutineHandle ended);
    void compactIfIdle();

    static constexpr std::size_t kReserved = 64;
    std::vector<BlockPtr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    int runDepth_ = 0;
};

}  // namespace engine
