/*
 * Answers for a component from its own flags and its game object, and passes routines and delayed
 * calls to the current Engine with the component as their owner. gameObject_ must be set before
 * most of these methods run.
 */
#include "engine/scene/component.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

std::string Component::description() const { return typeName(typeid(*this)) + " on '" + gameObject_->name() + "'"; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the engine is told, so that it sees the new value.
    enabled_ = enabled;
    Engine::current().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && created_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start a
    // routine. Otherwise the handle is empty.
    if (destroyRequested_ || !gameObject_->activeInHierarchy()) return {};
    return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }

void Component::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

void Component::invoke(std::string_view methodName, float delay) { Engine::current().invoke(*this, methodName, delay); }

void Component::cancelInvoke(std::string_view methodName) { Engine::current().cancelInvoke(*this, methodName); }

bool Component::isInvoking(std::string_view methodName) const {
    return Engine::current().isInvoking(*this, methodName);
}

// The base knows no method names, so it reports each one as not handled.
bool Component::callMethod(std::string_view) { return false; }

}  // namespace engine
