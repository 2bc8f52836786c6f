#pragma once

#include "engine/scene/component.h"
#include "level/i_interactable.h"

// The office door's keypad: the ray finds it, and using it does nothing.
class Panel_Door : public engine::Component, public I_Interactable {
public:
    void OnInteract() override;
};
