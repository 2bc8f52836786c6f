#pragma once

#include <glm/glm.hpp>

#include "engine/base/object.h"

namespace engine {

class Button;
class Image;
class ScrollView;
class Slider;

// Routes pointer input to the interface. Elements are drawn canvas by canvas
// in order of sortOrder, and within a canvas in hierarchy order (children over
// their parent, later siblings over earlier ones). A pointer goes to the
// topmost image under it that catches pointer input, and stops there.
class Interface {
public:
    // The topmost image under the point that catches pointer input, if any.
    Image* hitTest(glm::vec2 point) const;

    // A press at the point: a usable button there is pressed, a slider takes
    // the value under the pointer, and a scroll view around it starts to
    // follow. Returns true when any of them took the press.
    bool pointerDown(glm::vec2 point);
    // Drags the slider or the scroll view that the press took.
    void pointerMove(glm::vec2 point);
    // Ends the press; returns true when it clicked the pressed button, which
    // happens when the release is over that same button, still usable.
    bool pointerUp(glm::vec2 point);
    // The wheel over the point: scrolls the scroll view around it, if any.
    bool scroll(glm::vec2 point, glm::vec2 delta);
    // A press and release at the point; returns true when a button took it.
    bool click(glm::vec2 point);
    // Moves the slider to the value as a user's drag on it would: refused
    // (false) when the pointer cannot reach it at its track's centre.
    bool drag(Slider& slider, float value);

    // The button under a press that has not been released yet, if any.
    const Button* pressedButton() const { return pressed_.get(); }

private:
    Handle<Button> pressed_;
    Handle<Slider> dragged_;
    Handle<ScrollView> scrolled_;
    glm::vec2 lastPoint_{0.0f};
};

}  // namespace engine
