/*
 * Both event overrides are empty, so entering and leaving run no extra code.
 */
#include "core/triggers/trigger_monster_appear.h"

void Trigger_MonsterAppear::OnEventEnterTrigger() {}

void Trigger_MonsterAppear::OnEventExitTrigger() {}
