/*
 * Passes SetToSlow to the player's movement on entry, or does nothing without a player.
 */
#include "player/trigger_set_walk_speed.h"

#include "player/player_movement.h"

void Trigger_SetWalkSpeed::OnEventEnterTrigger() {
    if (PlayerMovement* movement = PlayerMovement::instance.get()) movement->SetMovementSpeedToSlow(SetToSlow);
}
