#pragma once

#include "engine/scene/component.h"

// A key of the office door's keypad, bound to an interface button; pressing it does nothing.
class ButtonPanelDoor : public engine::Component {
public:
    void OnClick();
};
