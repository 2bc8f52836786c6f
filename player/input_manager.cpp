#include "player/input_manager.h"

void InputManager::whenCreated() {
    // An asset without the map leaves the actions silent rather than failing the level.
    InGame_ActionMap = FPSActions ? FPSActions->findActionMap("InGame") : nullptr;
    if (InGame_ActionMap != nullptr) InGame_ActionMap->enable();
}
