/*
 * Passes its side to the hole, which keeps the last one reported.
 */
#include "core/falls/trigger_player_fall_side_detection.h"

void Trigger_PlayerFall_SideDetection::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    TriggerPlayerFall->SetTriggerSide(TriggerSide);
}
