#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// A pressable element; its hit area is the Image on the same object.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    void click() const;
};

}  // namespace engine
