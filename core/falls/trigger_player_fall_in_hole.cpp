/*
 * Turns the player's entry into the hole into a respawn routine, choosing the point by the side
 * last recorded through SetTriggerSide, or side A if none was.
 */
#include "core/falls/trigger_player_fall_in_hole.h"

#include "core/game_manager.h"

void TriggerPlayerFall_InHole::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    GameManager& director = *GameManager::instance;
    // The routine is started on the director, so it belongs to that object and not to this
    // trigger.
    director.startRoutine(director.OnEnterTriggerPlayerFall_InHole(RespawnForCurrentSide()));
}

const engine::Handle<engine::GameObject>& TriggerPlayerFall_InHole::RespawnForCurrentSide() const {
    switch (CurrentTriggerSide) {
        case TriggerSides::TriggerSideB: return RespawnPosition_SideB;
        case TriggerSides::TriggerSideC: return RespawnPosition_SideC;
        default: return RespawnPosition_SideA;  // side D too: the hole has three points
    }
}
