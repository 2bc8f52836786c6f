#include "engine/scene/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (Engine::exists()) Engine::current().activationChanged(*this, wasActive);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    Engine::current().registerComponent(attached);
}

void GameObject::parentChanged(bool wasActive) {
    // A new parent may switch the object's activity in the hierarchy.
    if (Engine::exists()) Engine::current().activationChanged(*this, wasActive);
}

}  // namespace engine
