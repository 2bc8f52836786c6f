#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// A pressable element; its hit area is the Image on the same object. A press
// runs onPointerDown, the release onPointerUp, and a release over the same
// button the click (hold areas use the first two only).
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;

    void click() const;
};

}  // namespace engine
