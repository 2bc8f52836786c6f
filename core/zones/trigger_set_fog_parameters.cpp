/*
 * Forwards the volume's flag to the game manager on entry; leaving has no override here.
 */
#include "core/zones/trigger_set_fog_parameters.h"

#include "core/game_manager.h"

void Trigger_SetFogParameters::OnEventEnterTrigger() {
    GameManager::instance->SetFogParameters_SetIsLowFog(SetToLowFog);
}
