#include "engine/time/scheduler.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace engine {

// Room for the routines of a busy scene, so that starting one does not grow the list.
RoutineScheduler::RoutineScheduler() { states_.reserve(kReserved); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states_)
        if (state->top) state->top.destroy();
}

RoutineHandle RoutineScheduler::start(const Component& owner, Routine routine) {
    auto coro = routine.release();
    if (!coro) return {};
    auto state = makeBlock<RoutineState>();
    state->handle = RoutineHandle{nextId_++};
    state->owner = &owner;
    state->top = coro;
    state->current = coro;
    coro.promise().state = state.get();
    RoutineState& started = *state;
    const RoutineHandle handle = started.handle;
    states_.push_back(std::move(state));
    run(started);
    compactIfIdle();
    return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (RoutineState* state = find(handle)) end(*state);
    compactIfIdle();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& state = *states_[i];
        if (state.owner == &owner && !state.ended) end(state);
    }
    compactIfIdle();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const { return find(handle) != nullptr; }

int RoutineScheduler::runningCount(const Component& owner) const {
    return static_cast<int>(
        std::count_if(states_.begin(), states_.end(), [&](const auto& s) { return s->owner == &owner && !s->ended; }));
}

void RoutineScheduler::resumeAll(int frame, Ticks gameNow, Ticks realNow) {
    // Routines started during the pass have already run up to their first wait.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (state.ended || state.running || !isReady(state, frame, gameNow, realNow)) continue;
        state.gameLate = state.wait.kind == RoutineWait::Kind::GameTime ? gameNow - state.wait.deadline : 0;
        run(state);
    }
    compactIfIdle();
}

RoutineState* RoutineScheduler::find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& state : states_)
        if (state->handle == handle) return state->ended ? nullptr : state.get();
    return nullptr;
}

bool RoutineScheduler::isReady(const RoutineState& state, int frame, Ticks gameNow, Ticks realNow) const {
    const RoutineWait& wait = state.wait;
    const bool laterFrame = frame > wait.frame;
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Frame: return laterFrame;
        case RoutineWait::Kind::GameTime: return laterFrame && gameNow >= wait.deadline;
        case RoutineWait::Kind::RealTime: return laterFrame && realNow >= wait.deadline;
        case RoutineWait::Kind::Routine: return !isRunning(wait.other);
        case RoutineWait::Kind::Until: return laterFrame && wait.condition();
    }
    return false;
}

void RoutineScheduler::run(RoutineState& state) {
    state.running = true;
    state.wait = {};
    ++runDepth_;
    state.current.resume();
    --runDepth_;
    state.running = false;
    if (state.ended) {
        // Stopped from inside itself: its frame could not be destroyed while it ran.
        if (state.top) state.top.destroy();
        state.top = {};
        return;
    }
    if (!state.top.done()) return;
    if (auto error = state.top.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Log::currentException("a routine of " + state.owner->description());
        }
    }
    end(state);
}

void RoutineScheduler::end(RoutineState& state) {
    if (state.ended) return;
    state.ended = true;
    if (!state.running) {
        state.top.destroy();
        state.top = {};
    }
    resumeWaitersOf(state.handle);
}

// A routine waiting for another goes on in the same frame in which that one ends.
void RoutineScheduler::resumeWaitersOf(RoutineHandle ended) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& waiter = *states_[i];
        if (!waiter.ended && !waiter.running && waiter.wait.kind == RoutineWait::Kind::Routine &&
            waiter.wait.other == ended)
            run(waiter);
    }
}

// Ended states are removed only when no routine is on the stack, so that no
// caller holds a reference to a removed one.
void RoutineScheduler::compactIfIdle() {
    if (runDepth_ > 0) return;
    std::erase_if(states_, [](const auto& state) { return state->ended && !state->running; });
}

}  // namespace engine
