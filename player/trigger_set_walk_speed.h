#pragma once

#include "level/triggers/base_on_trigger_events.h"

// A walk-speed zone: entering it switches the player's slow mode on or off.
// Leaving it changes nothing; the next zone decides.
class Trigger_SetWalkSpeed : public Base_OnTriggerEvents {
public:
    bool SetToSlow = false;

protected:
    void OnEventEnterTrigger() override;
};
