/*
 * Answers a cinematic signal with one log line and changes no state.
 */
#include "core/timeline_cinematic_manager.h"

#include "engine/base/log.h"

void TimelineCinematicManager::OnSignal_MonsterAppearEnd() { engine::Log::info("OnSignal_MonsterAppearEnd()"); }
