#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "level/trigger_sides.h"

// One side around the maelstrom (or the coral labyrinth): records, on the
// director, the side the boat's respawn is taken from.
class TriggerSideDetection_Maelstrom : public engine::Component {
public:
    TriggerSides TriggerSide = TriggerSides::TriggerSideA;

protected:
    void onTriggerEnter(engine::Collider& other) override;
};
