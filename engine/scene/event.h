#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/base/object.h"

namespace engine {

// A multicast event of member handlers. Raising runs the handlers in the order
// in which they were added, over the list as it stood at the raise, so a
// handler may remove itself; a handler whose object is gone is dropped.
template <class... Args>
class EventOf {
public:
    template <class T>
    void add(T& target, void (T::*method)(Args...)) {
        Handle<T> handle(target);
        entries_.push_back({Key::of(&target, method),
                            [handle, method](Args... args) {
                                if (T* t = handle.get()) (t->*method)(args...);
                            },
                            [handle] { return !handle; }});
    }

    // Removes the latest matching handler; removing one that is absent does nothing.
    template <class T>
    void remove(T& target, void (T::*method)(Args...)) {
        const Key key = Key::of(&target, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
    }

    bool empty() const { return entries_.empty(); }
    std::size_t handlerCount() const { return entries_.size(); }

    void raise(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.isGone(); });
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) entry.call(args...);
    }

private:
    struct Key {
        const void* target = nullptr;
        unsigned char method[16] = {};

        template <class T, class M>
        static Key of(const T* target, M method) {
            static_assert(sizeof(M) <= sizeof(Key::method));
            Key key;
            key.target = target;
            std::memcpy(key.method, &method, sizeof(M));
            return key;
        }
        friend bool operator==(const Key& a, const Key& b) {
            return a.target == b.target && std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
        }
    };

    struct Entry {
        Key key;
        std::function<void(Args...)> call;
        std::function<bool()> isGone;
    };

    std::vector<Entry> entries_;
};

using Event = EventOf<>;

}  // namespace engine
