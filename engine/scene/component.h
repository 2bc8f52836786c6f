#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/time/routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
struct Collision;

// A behaviour attached to an object. The engine calls its moments; routines
// started on it stop when it is destroyed or its object is deactivated.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // Its class and its object's name, for log lines.
    std::string description() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Alive, enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isBeingDestroyed() const { return destroyRequested_; }

    // Ordering between classes of the same moment: lower runs first.
    virtual int executionOrder() const { return 0; }

    // Runs the routine on this component, at once up to its first wait.
    // On an inactive object nothing starts and the handle is empty.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // The delayed call by name: after `delay` seconds of game time the engine
    // calls callMethod(name).
    void invoke(std::string_view methodName, float delay);
    void cancelInvoke(std::string_view methodName);
    bool isInvoking(std::string_view methodName) const;
    // Calls the named method; returns false when this class has none of that name.
    virtual bool callMethod(std::string_view methodName);

protected:
    virtual void whenCreated() {}
    virtual void whenEnabled() {}
    virtual void whenDisabled() {}
    virtual void beforeFirstFrame() {}
    // The defaults tell the frame loop that this class does nothing then, so
    // that it leaves the component out of that moment from then on.
    virtual void everyFrame() { idleMoments_ |= kIdleEveryFrame; }
    virtual void afterEveryFrame() { idleMoments_ |= kIdleAfterEveryFrame; }
    virtual void everyPhysicsStep() { idleMoments_ |= kIdleEveryPhysicsStep; }
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollision(const Collision& /*collision*/) {}
    virtual void whenDestroyed() {}

    // Engine-side registration (physics, audio), not a game moment.
    virtual void attachToWorld() {}
    virtual void detachFromWorld() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class PhysicsWorld;
    template <class Call>
    friend void guardedCall(Component&, Call&&);

    enum : std::uint8_t {
        kIdleEveryFrame = 1u << 0,
        kIdleAfterEveryFrame = 1u << 1,
        kIdleEveryPhysicsStep = 1u << 2,
    };

    GameObject* gameObject_ = nullptr;
    std::uint8_t idleMoments_ = 0;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
};

}  // namespace engine
