/*
 * Switches look, movement and pointer lock together. Angles are re-read first, so that the view
 * resumes from where the camera really points.
 */
#include "player/player_manager.h"

#include "player/mouse_look.h"
#include "player/player_movement.h"

void PlayerManager::SetPlayerMovement(bool isEnabled) {
    MouseLook::instance->FixCameraProblemSnap();
    MouseLook::instance->canLook = isEnabled;
    MouseLook::instance->EnableCursorForUI(!isEnabled);
    PlayerMovement::instance->canMove = isEnabled;
}

// The player starts frozen until SetPlayerMovement(true) is called.
void PlayerManager::beforeFirstFrame() {
    MouseLook::instance->FixCameraProblemSnap();
    MouseLook::instance->canLook = false;
    PlayerMovement::instance->canMove = false;
}
