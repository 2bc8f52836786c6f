#pragma once

#include "engine/input/input_action.h"
#include "engine/scene/component.h"

// Enables the in-game action map, so that its actions raise their callbacks.
class InputManager : public engine::Component {
public:
    engine::InputActionAssetRef FPSActions;
    engine::InputActionMap* InGame_ActionMap = nullptr;

protected:
    void whenCreated() override;
};
