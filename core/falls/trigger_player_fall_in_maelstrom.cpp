/*
 * Starts the director's maelstrom routine when the player enters; repeated entries are dropped
 * there while one runs.
 */
#include "core/falls/trigger_player_fall_in_maelstrom.h"

#include "core/game_manager.h"

void TriggerPlayerFall_InMaelstrom::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    GameManager& director = *GameManager::instance;
    director.startRoutine(director.OnEnterTriggerPlayerFall_InMaelstorm());
}
