#include "engine/ui/interface.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

struct Placement {
    const Canvas* canvas = nullptr;  // the nearest one
    bool shown = true;               // every canvas above it is enabled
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
        if (const auto* canvas = o.getComponent<Canvas>()) {
            if (p.canvas == nullptr) p.canvas = canvas;
            p.shown = p.shown && canvas->isActiveAndEnabled();
        }
    }
    return p;
}

// Where an object is drawn: its canvas's order, then its place in the
// hierarchy (scene, then the sibling index at each level from the root).
struct DrawKey {
    int sortOrder = 0;
    std::vector<std::size_t> path;
    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        return a.path < b.path;
    }
};

std::size_t rootIndex(const GameObject& root) {
    std::size_t index = 0;
    for (const auto& o : root.scene().objects()) {
        if (o.get() == &root) break;
        if (o->transform().parent() == nullptr) ++index;
    }
    return index;
}

std::vector<std::size_t> hierarchyPath(const GameObject& object) {
    std::vector<std::size_t> path;
    const Transform* t = &object.transform();
    for (; t->parent() != nullptr; t = t->parent()) {
        const auto& siblings = t->parent()->children();
        path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    path.push_back(rootIndex(t->gameObject()));
    const bool persistent = &object.scene() == &Engine::current().persistentScene();
    path.push_back(persistent ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

// The nearest object at or above `object` that holds a T.
template <class T>
T* nearest(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
}

template <class Element>
bool isUsable(const Element& element) {
    return element.isActiveAndEnabled() && element.interactable && placementOf(element.gameObject()).interactable;
}

// A press goes to the nearest button or slider at or above the hit image.
struct Target {
    Button* button = nullptr;
    Slider* slider = nullptr;
};

Target targetOf(const Image& hit) {
    for (const Transform* t = &hit.transform(); t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        Button* button = o.getComponent<Button>();
        Slider* slider = o.getComponent<Slider>();
        if (button == nullptr && slider == nullptr) continue;
        Target target;
        if (button != nullptr && isUsable(*button)) target.button = button;
        if (slider != nullptr && isUsable(*slider)) target.slider = slider;
        return target;
    }
    return {};
}

}  // namespace

Image* Interface::hitTest(glm::vec2 point) const {
    Image* top = nullptr;
    std::optional<DrawKey> topKey;
    const glm::vec2 screen = deviceScreenSize();
    for (Image* image : Engine::current().findComponents<Image>()) {
        if (!image->isActiveAndEnabled() || !image->catchesPointer) continue;
        if (!placedRect(*image, screen).contains(point) || !isVisibleAt(*image, point, screen)) continue;
        if (isTouchControlHidden(image->gameObject())) continue;
        const Placement p = placementOf(image->gameObject());
        if (p.canvas == nullptr || !p.shown || !p.blocksPointer) continue;
        DrawKey key{p.canvas->sortOrder, hierarchyPath(image->gameObject())};
        if (!topKey || *topKey < key) {
            top = image;
            topKey = std::move(key);
        }
    }
    return top;
}

bool Interface::pointerDown(glm::vec2 point) {
    pressed_.reset();
    dragged_.reset();
    scrolled_.reset();
    lastPoint_ = point;
    Image* hit = hitTest(point);
    if (hit == nullptr) return false;
    const Target target = targetOf(*hit);
    if (ScrollView* list = nearest<ScrollView>(hit->gameObject()); list != nullptr && list->isActiveAndEnabled())
        scrolled_ = list;
    if (target.slider != nullptr) {
        dragged_ = target.slider;
        target.slider->setValue(target.slider->valueAt(point));
    }
    if (target.button != nullptr) {
        pressed_ = target.button;
        for (const auto& handler : target.button->onPointerDown) handler();
    }
    return pressed_ || dragged_ || scrolled_;
}

void Interface::pointerMove(glm::vec2 point) {
    if (Slider* slider = dragged_.get(); slider != nullptr && isUsable(*slider))
        slider->setValue(slider->valueAt(point));
    if (ScrollView* list = scrolled_.get(); list != nullptr && list->isActiveAndEnabled())
        list->scrollBy(point - lastPoint_);
    lastPoint_ = point;
}

bool Interface::pointerUp(glm::vec2 point) {
    pointerMove(point);
    dragged_.reset();
    scrolled_.reset();
    Button* button = pressed_.get();
    pressed_.reset();
    if (button == nullptr || !button->isActiveAndEnabled()) return false;
    for (const auto& handler : button->onPointerUp) handler();
    Image* hit = hitTest(point);
    if (hit == nullptr || targetOf(*hit).button != button) return false;
    button->click();
    return true;
}

bool Interface::scroll(glm::vec2 point, glm::vec2 delta) {
    Image* hit = hitTest(point);
    ScrollView* list = hit != nullptr ? nearest<ScrollView>(hit->gameObject()) : nullptr;
    if (list == nullptr || !list->isActiveAndEnabled()) return false;
    list->scrollBy(delta);
    return true;
}

bool Interface::click(glm::vec2 point) {
    pointerDown(point);
    return pointerUp(point);
}

bool Interface::drag(Slider& slider, float value) {
    const ScreenRect track = slider.track();
    Image* hit = hitTest((track.min + track.max) * 0.5f);
    if (hit == nullptr || targetOf(*hit).slider != &slider) return false;
    slider.setValue(value);
    return true;
}

void Button::click() const {
    for (const auto& handler : onClick) handler();
}

}  // namespace engine
