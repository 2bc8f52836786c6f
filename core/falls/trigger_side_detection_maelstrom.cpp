/*
 * Stores its side on the director, where the latest entry replaces the earlier one.
 */
#include "core/falls/trigger_side_detection_maelstrom.h"

#include "core/game_manager.h"

void TriggerSideDetection_Maelstrom::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    GameManager::instance->SetTriggerSide_CoralLabyrinth(TriggerSide);
}
