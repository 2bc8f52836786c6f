#pragma once

#include <functional>
#include <utility>
#include <vector>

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

    void invoke() const {
        // Over a copy: a listener may change the list.
        const auto listeners = listeners_;
        for (const auto& listener : listeners) listener();
    }

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
