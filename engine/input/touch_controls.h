#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// On-screen controls of the mobile interface. The window turns touches (or
// the mouse) into their values; tests set them directly.

// A virtual stick: two axes within the unit circle (longer input is shortened).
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

    // A tap: runs the click handlers, ignored while the button is disabled,
    // its object inactive or the component disabled.
    void press();
    // True from a press to the end of the next frame: a press fed between
    // frames is seen by the whole next frame; one made during a frame's
    // callbacks by the rest of that frame and by the whole next one.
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

    // Ignored while held already or while the area is not active and enabled.
    void pointerDown();
    // Ignored unless held.
    void pointerUp();
    bool isHeld() const { return held_; }

protected:
    // A hidden area never sees its pointer-up, so it lets go itself.
    void whenDisabled() override { pointerUp(); }

private:
    bool held_ = false;
};

}  // namespace engine
