#pragma once

#include "engine/scene/component.h"

namespace engine {

// The camera rig that the view follows: its object's transform and its lens.
class VirtualCamera : public Component {
public:
    float fieldOfView = 65.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
};

}  // namespace engine
