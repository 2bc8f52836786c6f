#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// Screen rectangle in the unit square, (0, 0) bottom left.
struct ScreenRect {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{1.0f, 1.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// An interface picture: a colour over a screen rectangle. When it catches
// pointer input, touches on it stop there.
class Image : public Component {
public:
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }
    bool catchesPointer = true;
    ScreenRect rect;
    std::string sprite;       // name of the picture drawn
    float fillAmount = 1.0f;  // share of the picture shown (bars)

private:
    glm::vec4 color_{1.0f};
};

// The root of a tree of interface elements, drawn in order of `sortOrder`.
// Its enabled switch is the component's own, apart from its object's activity.
class Canvas : public Component {
public:
    int sortOrder = 0;
};

// Opacity and interactivity for every element beneath it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
};

}  // namespace engine
