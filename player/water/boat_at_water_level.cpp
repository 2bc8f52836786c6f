/*
 * Sets the boat's height each physics step, and leaves a boat without a rigidbody alone.
 */
#include "player/water/boat_at_water_level.h"

#include "engine/scene/game_object.h"
#include "player/water/water_bob.h"

void BoatAtWaterLevel::whenCreated() { rb = gameObject().getComponent<engine::Rigidbody>(); }

void BoatAtWaterLevel::everyPhysicsStep() {
    if (!rb) return;
    // With the default values the bob stays between 0.45 and 0.55.
    const float height = isEnabled ? waterLevelY : BobbingHeight(waterLevelY, bobbingAmplitude, bobbingFrequency);
    MoveBodyToHeight(*rb, height);
}
