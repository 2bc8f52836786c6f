#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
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
        entries_.push_back({Key::of(&target, method), target.lifeToken(), &callMember<T>});
    }

    // Removes the latest matching handler; removing one that is absent does nothing.
    template <class T>
    void remove(T& target, void (T::*method)(Args...)) {
        const Key key = Key::of(&target, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (!it->removed && it->key == key) {
                it->removed = true;
                if (raising_ == 0) prune();
                return;
            }
    }

    bool empty() const { return handlerCount() == 0; }
    std::size_t handlerCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
    }

    // Runs over the handlers as they stood at the raise without copying
    // them: removals during the raise only mark, and handlers added during
    // it lie beyond the count taken at its start.
    void raise(Args... args) {
        const bool nested = raising_ > 0;
        if (!nested) prune();
        const std::size_t count = entries_.size();
        ++raising_;
        for (std::size_t i = 0; i < count; ++i)
            if (!(nested && entries_[i].removed)) entries_[i].call(args...);
        --raising_;
        if (raising_ == 0) prune();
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

    // The handler is called through its key, so that adding one makes no
    // callable of its own.
    struct Entry {
        Key key;
        std::weak_ptr<const void> life;
        void (*callThrough)(const Entry&, Args...);
        bool removed = false;

        void call(Args... args) const { callThrough(*this, args...); }
        bool isGone() const { return life.expired(); }
    };

    template <class T>
    static void callMember(const Entry& entry, Args... args) {
        if (entry.isGone()) return;
        void (T::*method)(Args...);
        std::memcpy(&method, entry.key.method, sizeof(method));
        T* target = const_cast<T*>(static_cast<const T*>(entry.key.target));
        (target->*method)(args...);
    }

    void prune() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed || e.isGone(); });
    }

    // A deque, so that a handler added during a raise never moves the one running.
    std::deque<Entry> entries_;
    int raising_ = 0;
};

using Event = EventOf<>;

}  // namespace engine
