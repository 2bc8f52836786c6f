/*
 * Tells the boat controller when leaving is allowed: entry passes both spots, exit withdraws the
 * permission. Other colliders are ignored by tag, and a controller instance must exist by then.
 */
#include "player/water/trigger_disembark_zone.h"

#include "player/rubber_boat_controller.h"

void Trigger_DisembarkZone::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("RubberBoat")) return;
    RubberBoatController::instance->SetCanDisembark(true, PlayerSpawnPositionOnDisembark,
                                                    RubberBoatPositionOnDisembark);
}

void Trigger_DisembarkZone::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("RubberBoat")) return;
    RubberBoatController::instance->SetCanDisembark(false);
}
