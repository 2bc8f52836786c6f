#pragma once

#include "level/triggers/base_on_trigger_events.h"

// Switches the main rain as the player walks in: off under cover, on outside.
class Trigger_RainFX : public Base_OnTriggerEvents {
public:
    bool DisableRainFX = false;

protected:
    void OnEventEnterTrigger() override;
};
