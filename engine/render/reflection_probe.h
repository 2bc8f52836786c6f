#pragma once

#include "engine/scene/component.h"

namespace engine {

// Reflections around an object (the boat's hull); tweens drive the intensity.
class ReflectionProbe : public Component {
public:
    float intensity = 1.0f;
};

}  // namespace engine
