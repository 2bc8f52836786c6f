/*
 * Has the shared FadeManager clear its black overlay over one second as the start screen begins.
 */
#include "frontend/start_screen_manager.h"

#include "engine/base/shared_instance.h"
#include "level/fade_manager.h"

void StartScreenManager::beforeFirstFrame() {
    if (FadeManager* fader =
            engine::sharedOrLogged(FadeManager::instance, "FadeManager", "the start screen is not faded in"))
        fader->FadeToWhite(1.0f);
}
