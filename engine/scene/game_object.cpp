/*
 * Keeps each object's cached activity in step with its own switch and its ancestors, and hands new
 * components to the engine. A switch or a new parent first refreshes the cache down the subtree
 * and then tells the engine, passing on the activity from before the change.
 */
#include "engine/scene/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // The children's values were derived from this one, so when it stays the same the walk can end
    // here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (const Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    if (Engine::exists()) Engine::current().activationChanged(*this, wasActive);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // Registration comes last, when the component already has its owner and its place in the list.
    Engine::current().registerComponent(attached);
}

void GameObject::parentChanged(bool wasActive) {
    refreshActiveInHierarchy();
    // A new parent may switch the object's activity in the hierarchy.
    if (Engine::exists()) Engine::current().activationChanged(*this, wasActive);
}

}  // namespace engine
