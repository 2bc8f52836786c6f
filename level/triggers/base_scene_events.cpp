/*
 * Forwards the player's entry and exit to their scene events; an unset event is skipped.
 */
#include "level/triggers/base_scene_events.h"

void Base_SceneEvents::OnEventEnterTrigger() {
    if (EventOnEnterTrigger) EventOnEnterTrigger->invoke();
}

void Base_SceneEvents::OnEventExitTrigger() {
    if (EventOnExitTrigger) EventOnExitTrigger->invoke();
}
