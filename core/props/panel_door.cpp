/*
 * Satisfies the interaction interface with an empty body.
 */
#include "core/props/panel_door.h"

void Panel_Door::OnInteract() {}
