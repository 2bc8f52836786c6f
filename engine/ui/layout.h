#pragma once

#include <glm/glm.hpp>

#include "engine/ui/image.h"

namespace engine {

class GameObject;

// Screen pixels per reference pixel of the canvas on a screen of this size.
float canvasScale(const Canvas& canvas, glm::vec2 screenSize);
// The nearest canvas at or above the object, if any.
const Canvas* canvasOf(const GameObject& object);

// Where the image lies on a screen of this size, in the unit square: its
// anchors, its offsets scaled by its canvas, moved by the scroll views above it.
ScreenRect placedRect(const Image& image, glm::vec2 screenSize);
// The same on the device's drawable, where pointers land.
ScreenRect placedRect(const Image& image);
glm::vec2 deviceScreenSize();

// False for a point of the image that a scroll view above it hides.
bool isVisibleAt(const Image& image, glm::vec2 point, glm::vec2 screenSize);

// The on-screen touch controls exist only on the mobile platform: elsewhere
// they are neither drawn nor touched.
bool isTouchControlHidden(const GameObject& object);

}  // namespace engine
