/*
 * Fits new values into the range and tells the handlers when the value moved. setRange and
 * setWholeNumbers send the current value through setValue again, while valueAt only computes a
 * value from a point.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace engine {

// Rounding can leave the range, hence the second clamp: in 0.2..0.4, 0.3 rounds to 0 and returns
// as 0.2.
float Slider::fitted(float value) const {
    const float clamped = std::clamp(value, min_, max_);
    // A range without a whole number inside keeps its nearest end.
    return wholeNumbers_ ? std::clamp(std::round(clamped), min_, max_) : clamped;
}

void Slider::setValue(float value) {
    // NaN equals nothing, so it would pass the equality test below and be stored.
    if (std::isnan(value)) return;
    const float next = fitted(value);
    if (next == value_) return;
    value_ = next;
    // Over a copy: a handler may add or remove handlers.
    const auto handlers = onValueChanged;
    // If a handler sets the value again, later handlers receive the newer one.
    for (const auto& handler : handlers) handler(value_);
}

void Slider::setRange(float minValue, float maxValue) {
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

float Slider::valueAt(glm::vec2 point) const {
    const ScreenRect track = this->track();
    const float width = track.max.x - track.min.x;
    const float t = width > 0.0f ? std::clamp((point.x - track.min.x) / width, 0.0f, 1.0f) : 0.0f;
    return min_ + (max_ - min_) * t;
}

ScreenRect Slider::track() const {
    const Image* image = gameObject().getComponent<Image>();
    return image != nullptr ? placedRect(*image) : ScreenRect{};
}

}  // namespace engine
