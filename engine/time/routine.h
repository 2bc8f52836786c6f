#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/block_pool.h"
#include "engine/time/clock.h"

namespace engine {

class Component;
struct RoutineState;

// Names a started routine; stopping or waiting on an ended one is harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { None, Frame, GameTime, RealTime, Routine, Until };
    Kind kind = Kind::None;
    int frame = 0;                    // frame in which the wait began
    Ticks deadline = 0;               // for the two timed kinds
    RoutineHandle other;              // for Kind::Routine
    std::function<bool()> condition;  // for Kind::Until
};

// A timed routine: a coroutine owned by a component, resumed once per frame
// by the engine. `co_await` one of the waits below, or another Routine to run
// it inline as a nested step.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Coro = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        // Routines start and end as the game runs: their frames come from the pool.
        static void* operator new(std::size_t size) { return block_pool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { block_pool::deallocate(frame, size); }

        Routine get_return_object() { return Routine(Coro::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Coro done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Coro coro) : coro_(coro) {}
    Routine(Routine&& other) noexcept : coro_(std::exchange(other.coro_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            coro_ = std::exchange(other.coro_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    Coro release() { return std::exchange(coro_, {}); }

    // Awaiting a routine runs it inline until it ends.
    struct NestedAwaiter {
        Coro child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Coro parent) noexcept;
        void await_resume();
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{release()}; }

private:
    void destroy() {
        if (coro_) coro_.destroy();
        coro_ = {};
    }
    Coro coro_;
};

// The waits a routine can await.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Coro coro);
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter waitForSeconds(float gameSeconds);
WaitAwaiter waitForRealSeconds(float realSeconds);
WaitAwaiter waitForRoutine(RoutineHandle other);
WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace engine
