/*
 * Keeps OnClick as an empty handler, so a click changes no state.
 */
#include "core/props/button_panel_door.h"

void ButtonPanelDoor::OnClick() {}
