/*
 * Links nested routines and fills in what a suspended one waits for. A parent and its nested child
 * share one RoutineState, whose current handle names the innermost coroutine, the one to resume.
 * Starting a child moves that handle down, and the child's end moves it back up.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Routine::Coro done) noexcept {
    auto& promise = done.promise();
    // Only a nested routine has a continuation. It is always another Routine, so its address can
    // be turned back into a typed handle.
    if (promise.continuation) {
        promise.state->current = Coro::from_address(promise.continuation.address());
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Coro parent) noexcept {
    auto& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    promise.state->current = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() {
    if (!child) return;
    // The error is taken from the child while its frame still exists; the awaiter destroys that
    // frame afterwards. The parent can catch it at its co_await.
    if (auto error = child.promise().error) std::rethrow_exception(error);
}

bool WaitAwaiter::await_ready() const noexcept {
    // Waiting on a routine that has already ended goes straight on without suspending.
    return wait.kind == RoutineWait::Kind::Routine && !Engine::current().routines().isRunning(wait.other);
}

void WaitAwaiter::await_suspend(Routine::Coro coro) {
    RoutineState& state = *coro.promise().state;
    state.current = coro;
    state.wait = std::move(wait);
    state.wait.frame = Time::frameCount();
    // A wait shorter than the lateness is due at once, and no more is carried.
    if (state.wait.kind == RoutineWait::Kind::GameTime)
        state.wait.deadline += Time::gameTicks() - std::min(state.gameLate, state.wait.deadline);
    // Lateness shortens one wait only. With 1000 ticks carried, a wait of 0.5 s, or 96000 ticks,
    // falls due 95000 ticks from now.
    state.gameLate = 0;
    if (state.wait.kind == RoutineWait::Kind::RealTime) state.wait.deadline += Time::realTicks();
}

namespace {
WaitAwaiter waitOf(RoutineWait::Kind kind, Ticks duration = 0) {
    WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    // The duration is relative here; await_suspend() adds the clock, so a timed wait counts from
    // the co_await and not from this call.
    awaiter.wait.deadline = duration;
    return awaiter;
}
}  // namespace

WaitAwaiter nextFrame() { return waitOf(RoutineWait::Kind::Frame); }

WaitAwaiter waitForSeconds(float gameSeconds) {
    return waitOf(RoutineWait::Kind::GameTime, ticksFromSeconds(gameSeconds));
}

WaitAwaiter waitForRealSeconds(float realSeconds) {
    return waitOf(RoutineWait::Kind::RealTime, ticksFromSeconds(realSeconds));
}

WaitAwaiter waitForRoutine(RoutineHandle other) {
    WaitAwaiter awaiter = waitOf(RoutineWait::Kind::Routine);
    awaiter.wait.other = other;
    return awaiter;
}

WaitAwaiter waitUntil(std::function<bool()> condition) {
    WaitAwaiter awaiter = waitOf(RoutineWait::Kind::Until);
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}

}  // namespace engine
