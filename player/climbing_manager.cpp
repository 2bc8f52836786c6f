/*
 * Freezes the player's look and movement, turns off his character controller if he has one, and
 * then sets the climbing flag on PlayerMovement.
 */
#include "player/climbing_manager.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "player/player_manager.h"
#include "player/player_movement.h"

void ClimbingManager::GrabLadder(Ladder& /*obj*/) {
    PlayerManager::instance->SetPlayerMovement(false);
    PlayerMovement& movement = *PlayerMovement::instance;
    if (auto* controller = movement.gameObject().getComponent<engine::CharacterController>())
        controller->setEnabled(false);
    movement.SetIsClimbing(true);
}
