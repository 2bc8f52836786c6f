#include "frontend/pause_manager.h"

void PauseManager::SetButtonPauseIsShowing(bool isShowing) {
    if (CanvasPause) CanvasPause->setActive(isShowing);
    if (Button_Pause) Button_Pause->setActive(isShowing);
}
