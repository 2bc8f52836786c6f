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
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

// An interface picture: a colour over a screen rectangle. When it catches
// pointer input, touches on it stop there.
//
// `rect` anchors its edges in the unit square of the screen; the offsets move
// each edge from its anchor by pixels of the canvas's reference resolution.
// Equal anchors with offsets give an element of a fixed shape that scales
// with the screen; offsets of zero stretch it with the screen.
class Image : public Component {
public:
    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 color) { color_ = color; }
    bool catchesPointer = true;
    ScreenRect rect;
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};
    // In reference pixels; half the shorter side makes a disc or a pill.
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{1.0f};
    std::string sprite;       // name of the picture drawn
    float fillAmount = 1.0f;  // share of the picture shown (bars)

private:
    glm::vec4 color_{1.0f};
};

// The root of a tree of interface elements, drawn in order of `sortOrder`.
// Its enabled switch is the component's own, apart from its object's activity.
// Offsets and text sizes are pixels of the reference resolution, scaled to
// the screen by a blend of its width and height ratios (0 width, 1 height).
class Canvas : public Component {
public:
    int sortOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
};

// Opacity and interactivity for every element beneath it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
};

}  // namespace engine
