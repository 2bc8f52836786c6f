#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

// Base of everything a scene holds (objects and components). Each carries a
// life token that handles watch, so that a reference to a destroyed object
// reads as empty instead of dangling.
class Object {
public:
    explicit Object(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Object() = default;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::string name_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// The readable name of a type, for log lines.
std::string typeName(const std::type_info& type);

// Thrown on dereferencing an empty handle, so that a missing reference ends the
// callback that used it with a log line instead of crashing the program.
class EmptyHandleError : public std::logic_error {
public:
    explicit EmptyHandleError(const std::type_info& target);
};

// A non-owning reference that reads as empty once its target is destroyed.
// Dereferencing an empty one throws; a caller for whom absence is legal tests
// the handle or uses get().
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target != nullptr) life_ = target->lifeToken();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        if (T* target = get()) return *target;
        throw EmptyHandleError(typeid(T));
    }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

    void reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
