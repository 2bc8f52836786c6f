/*
 * Creates and finds a scene's objects, and looks up scene builders by name.
 */
#include "engine/scene/scene.h"

#include "engine/engine.h"

namespace engine {

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
    GameObject& created = *objects_.back();
    // Keeps the local pose, so a new object starts at its parent's origin instead of at the
    // world's.
    if (parent != nullptr) created.transform().setParent(&parent->transform(), false);
    return created;
}

// Returns the earliest created match when names repeat; inactive objects and those being destroyed
// are not found.
GameObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->name() == name && object->activeInHierarchy() && !object->isBeingDestroyed()) return object.get();
    return nullptr;
}

// The pointer leads into the map and stays valid when other scenes are added.
const SceneBuilder* SceneRegistry::find(std::string_view name) const {
    const auto it = builders_.find(name);
    return it != builders_.end() ? &it->second : nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

}  // namespace engine
