/*
 * Waits out a timer begun at the first frame, then deactivates the whole object, unless NotActive
 * is set.
 */
#include "core/ambient/auto_disable.h"

#include "engine/scene/game_object.h"

void AutoDisable::beforeFirstFrame() {
    if (!NotActive) startRoutine(DisableAfterTimer());
}

engine::Routine AutoDisable::DisableAfterTimer() {
    co_await engine::waitForSeconds(DisableAfterThisTimer);
    gameObject().setActive(false);
}
