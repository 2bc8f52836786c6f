#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "engine/base/object.h"

namespace engine {

// An event whose listeners the scene sets and the game invokes. A listener
// bound to a component is skipped once that component is destroyed.
class SceneEvent {
public:
    void add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    template <class T>
    void add(T& target, void (T::*method)()) {
        Handle<T> handle(target);
        listeners_.push_back([handle, method] {
            if (T* t = handle.get()) (t->*method)();
        });
    }

    template <class T, class Arg>
    void add(T& target, void (T::*method)(Arg), std::decay_t<Arg> argument) {
        Handle<T> handle(target);
        listeners_.push_back([handle, method, argument] {
            if (T* t = handle.get()) (t->*method)(argument);
        });
    }

    // Runs the listeners as they stood at the call: one added by a listener
    // lies beyond the count taken at the start.
    void invoke() const {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) listeners_[i]();
    }

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    // A deque, so that a listener added during a call never moves the one running.
    std::deque<std::function<void()>> listeners_;
};

}  // namespace engine
