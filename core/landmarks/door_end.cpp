/*
 * Opens the door through an animator flag that nothing here clears.
 */
#include "core/landmarks/door_end.h"

#include "engine/scene/game_object.h"

void DoorEnd::whenCreated() { Animator = gameObject().getComponent<engine::Animator>(); }

void DoorEnd::OpenDoor() { Animator->setBool(IsOpen, true); }
