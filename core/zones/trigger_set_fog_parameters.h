#pragma once

#include "level/triggers/base_on_trigger_events.h"

// Moves the fog to the low setting, or back to the level's own, as the player walks in.
class Trigger_SetFogParameters : public Base_OnTriggerEvents {
public:
    bool SetToLowFog = false;

protected:
    void OnEventEnterTrigger() override;
};
