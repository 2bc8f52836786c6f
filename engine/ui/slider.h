#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace engine {

// A value between a minimum and a maximum, moved by dragging along its track,
// the Image on the same object, from left (minimum) to right (maximum).
// The change handlers run whenever the value actually changes, whether the
// game or the user moved it.
class Slider : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped into the range and rounded when whole numbers are on; a value
    // that is not a number is ignored.
    void setValue(float value);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // The value is fitted into the new range, with the handlers if it moves.
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool whole);

    // The value the track gives at a screen point (its x across the track).
    float valueAt(glm::vec2 point) const;
    // The track's screen rectangle: the Image on the same object.
    ScreenRect track() const;

private:
    float fitted(float value) const;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
