/*
 * Works out where images lie and whether a point on them can be seen, for painting and for pointer
 * input alike. Rectangles are in the unit square; canvasScale turns reference pixels into screen
 * pixels, and placedRect joins that with the scroll views above the image.
 */
#include "engine/ui/layout.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input/touch_controls.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scroll_view.h"

namespace engine {

float canvasScale(const Canvas& canvas, glm::vec2 screenSize) {
    const glm::vec2 reference = canvas.referenceResolution;
    // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    // Blended in log space, so that a screen twice as wide and half as tall keeps the scale.
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // For reference 1920x1080, a 3840x1080 screen and a match of 0.5, the logs are 1 and 0, so the
    // scale is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * canvas.matchWidthOrHeight);
}

const Canvas* canvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (const auto* canvas = t->gameObject().getComponent<Canvas>()) return canvas;
    return nullptr;
}

ScreenRect placedRect(const Image& image, glm::vec2 screenSize) {
    const Canvas* canvas = canvasOf(image.gameObject());
    const float scale = canvas != nullptr ? canvasScale(*canvas, screenSize) : 1.0f;
    // At scale 2 on a screen 1920 wide, an offset of 96 becomes 96 * 2 / 1920 = 0.1. Without a
    // canvas, offsets count as screen pixels.
    const glm::vec2 toUnit = screenSize.x > 0.0f && screenSize.y > 0.0f ? scale / screenSize : glm::vec2(0.0f);
    ScreenRect placed{image.rect.min + image.offsetMin * toUnit, image.rect.max + image.offsetMax * toUnit};
    // Starts at the parent, so a scroll view moves its contents but not the viewport image on its
    // own object. Nested views add up.
    for (const Transform* t = image.transform().parent(); t != nullptr; t = t->parent())
        if (const auto* list = t->gameObject().getComponent<ScrollView>(); list != nullptr && list->enabled()) {
            placed.min += list->contentPosition();
            placed.max += list->contentPosition();
        }
    return placed;
}

glm::vec2 deviceScreenSize() {
    const Device& device = Engine::current().device();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

ScreenRect placedRect(const Image& image) { return placedRect(image, deviceScreenSize()); }

// Every enabled scroll view above the image that has a viewport must contain the point; one miss
// hides it.
bool isVisibleAt(const Image& image, glm::vec2 point, glm::vec2 screenSize) {
    for (const Transform* t = image.transform().parent(); t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const auto* list = o.getComponent<ScrollView>();
        const auto* viewport = o.getComponent<Image>();
        if (list != nullptr && list->enabled() && viewport != nullptr &&
            !placedRect(*viewport, screenSize).contains(point))
            return false;
    }
    return true;
}

bool isTouchControlHidden(const GameObject& object) {
    if (Engine::current().device().isMobilePlatform) return false;
    // The component's presence is enough, even if it is switched off.
    return object.getComponent<OnScreenJoystick>() != nullptr || object.getComponent<OnScreenTouchpad>() != nullptr ||
           object.getComponent<OnScreenButton>() != nullptr || object.getComponent<HoldArea>() != nullptr;
}

}  // namespace engine
