#pragma once

#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// A shore volume where the player may leave the boat: it hands the boat the
// spots where the player and the boat are put on leaving.
class Trigger_DisembarkZone : public engine::Component {
public:
    // Its forward direction gives the player's facing.
    engine::Handle<engine::GameObject> PlayerSpawnPositionOnDisembark;
    engine::Handle<engine::GameObject> RubberBoatPositionOnDisembark;

protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
