#include "frontend/start_screen_manager.h"

#include "engine/base/log.h"
#include "level/fade_manager.h"

void StartScreenManager::beforeFirstFrame() {
    if (!FadeManager::instance) {
        engine::Log::error("FadeManager is missing: the start screen is not faded in");
        return;
    }
    FadeManager::instance->FadeToWhite(1.0f);
}
