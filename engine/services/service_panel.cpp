#include "engine/services/service_panel.h"

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace engine {

void ServicePanel::show(std::string name, ScreenRect rect, std::function<void()> onClick) {
    hide();
    Engine& engine = Engine::current();
    GameObject& object = engine.createObject(std::move(name));
    object.addComponent<Canvas>().sortOrder = kSortOrder;
    object.addComponent<Image>().rect = rect;
    if (onClick) object.addComponent<Button>().onClick.push_back(std::move(onClick));
    engine.dontDestroyOnLoad(object);
    object_ = object;
}

void ServicePanel::hide() {
    // Inactive at once, so that the touches of this frame already pass.
    if (GameObject* object = object_.get()) {
        object->setActive(false);
        Engine::current().destroy(*object);
    }
    object_.reset();
}

bool ServicePanel::isShown() const { return static_cast<bool>(object_); }

ScreenRect ServicePanel::rect() const {
    const GameObject* object = object_.get();
    const Image* image = object != nullptr ? object->getComponent<Image>() : nullptr;
    return image != nullptr ? image->rect : ScreenRect{};
}

}  // namespace engine
