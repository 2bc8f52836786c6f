/*
 * Defines the scene's basic object: a named node that owns its components and one transform,
 * through which it hangs in a hierarchy. Components enter through addComponent, which leads to
 * attach and on to the engine; the lookups then search by type, here or down the transform's
 * children. Activity is held twice, as the object's own switch and as the result with its
 * ancestors, and the searches through children read the second.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date on every switch of this object or an ancestor and on
    // every re-parenting: the frame loop asks it of every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    bool isBeingDestroyed() const { return destroyRequested_; }

    // The component's constructor runs before attach sets its owner, so it must not call
    // gameObject(). The returned reference survives growth of the list, because the list holds
    // pointers.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    // Returns the first match in the order of adding, or null. The cast also accepts classes
    // derived from T, and a component already marked for destruction is passed over.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->isBeingDestroyed()) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->isBeingDestroyed()) found.push_back(t);
        return found;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object hides its whole subtree, since its descendants are inactive in the
        // hierarchy too.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const Transform* child : transform_.children())
            if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }

    // Unlike the typed lookups, this list is unfiltered and can still hold components marked for
    // destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    // Appends to one list shared by the whole recursion, in the same order as
    // getComponentInChildren: own components first, then each child's subtree.
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) found.push_back(t);
        for (const Transform* child : transform_.children())
            child->gameObject().collectInChildren(found, includeInactive);
    }

    void attach(std::unique_ptr<Component> component);
    void parentChanged(bool wasActive);
    void refreshActiveInHierarchy();

    Scene* scene_;
    // Declared before components_, so that on destruction the components go first and the
    // transform is still there meanwhile.
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // The own switch combined with the ancestors: a child switched on under a parent switched off
    // has activeSelf_ true and this false.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
