#include "engine/services/service_panel.h"

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace engine {

void ServicePanel::show(std::string name, ScreenRect rect, std::function<void()> onClick) {
    hide();
    Engine& engine = Engine::current();
    GameObject& object = engine.createObject(std::move(name));
    object.addComponent<Canvas>().sortOrder = kSortOrder;
    // A stand-in reads as a slate placard, not as a white hole in the game.
    Image& image = object.addComponent<Image>();
    image.rect = rect;
    image.setColor({0.22f, 0.24f, 0.28f, 0.96f});
    image.outlineWidth = 2.0f;
    image.outlineColor = {0.55f, 0.58f, 0.62f, 1.0f};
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
