#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// On-screen controls of the mobile interface. The window turns touches (or
// the mouse) into their values; tests set them directly.

// A virtual stick: two axes in -1..1.
class OnScreenJoystick : public Component {
public:
    glm::vec2 axes() const { return axes_; }
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    void setAxes(glm::vec2 axes);

private:
    glm::vec2 axes_{0.0f};
};

// A drag area: the drag of the latest frame as two values.
class OnScreenTouchpad : public Component {
public:
    glm::vec2 values() const { return values_; }
    float horizontal() const { return values_.x; }
    float vertical() const { return values_.y; }
    void setValues(glm::vec2 values) { values_ = values; }

private:
    glm::vec2 values_{0.0f};
};

// A button that can be disabled, reports a press in the frame it happened
// and calls its click handlers.
class OnScreenButton : public Component {
public:
    std::vector<std::function<void()>> onClick;

    void enableButton() { interactable_ = true; }
    void disableButton() { interactable_ = false; }
    bool isButtonEnabled() const { return interactable_; }

    // A tap: ignored while the button is disabled or hidden.
    void press();
    bool wasPressedThisFrame() const;

private:
    bool interactable_ = true;
    int pressedFrame_ = -1;
};

// An area that reports the pointer going down on it and coming up again.
class HoldArea : public Component {
public:
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;

    void pointerDown();
    void pointerUp();
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace engine
