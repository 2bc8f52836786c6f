#include "engine/ui/interface.h"

#include <limits>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

struct Placement {
    const Canvas* canvas = nullptr;
    bool interactable = true;
    bool blocksPointer = true;
};

Placement placementOf(const GameObject& object) {
    Placement p;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const auto* group = o.getComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
            p.interactable = p.interactable && group->interactable;
            p.blocksPointer = p.blocksPointer && group->blocksPointer;
        }
        if (const auto* canvas = o.getComponent<Canvas>(); canvas != nullptr && p.canvas == nullptr) p.canvas = canvas;
    }
    return p;
}

}  // namespace

Image* Interface::hitTest(glm::vec2 point) const {
    Image* top = nullptr;
    int topOrder = std::numeric_limits<int>::min();
    // Later images of one canvas are drawn over earlier ones.
    for (Image* image : Engine::current().findObjectsOfType<Image>()) {
        if (!image->isActiveAndEnabled() || !image->catchesPointer || !image->rect.contains(point)) continue;
        const Placement p = placementOf(image->gameObject());
        if (p.canvas == nullptr || !p.canvas->isActiveAndEnabled() || !p.blocksPointer) continue;
        if (p.canvas->sortOrder >= topOrder) {
            top = image;
            topOrder = p.canvas->sortOrder;
        }
    }
    return top;
}

bool Interface::click(glm::vec2 point) const {
    Image* hit = hitTest(point);
    if (hit == nullptr) return false;
    const Button* button = hit->gameObject().getComponent<Button>();
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable ||
        !placementOf(hit->gameObject()).interactable)
        return false;
    button->click();
    return true;
}

void Button::click() const {
    for (const auto& handler : onClick) handler();
}

}  // namespace engine
