#pragma once

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

// A coloured end door, opened for good by its landmark button.
class DoorEnd : public engine::Component {
public:
    void OpenDoor();

protected:
    void whenCreated() override;

private:
    engine::Handle<engine::Animator> Animator;
    static inline const std::int32_t IsOpen = engine::animatorHash("isOpen");
};
