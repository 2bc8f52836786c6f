#pragma once

#include "level/triggers/base_on_trigger_events.h"

// A volume with no reaction of its own: only the base's log, self-disable and
// chain remain, which is how the monster's appearance volumes are sequenced.
class Trigger_MonsterAppear : public Base_OnTriggerEvents {
protected:
    void OnEventEnterTrigger() override;
    void OnEventExitTrigger() override;
};
