#pragma once

#include "core/falls/trigger_player_fall_in_hole.h"
#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "level/trigger_sides.h"

// One side of a hole: records, on the hole, that the player came this way.
class Trigger_PlayerFall_SideDetection : public engine::Component {
public:
    engine::Handle<TriggerPlayerFall_InHole> TriggerPlayerFall;
    TriggerSides TriggerSide = TriggerSides::TriggerSideA;

protected:
    void onTriggerEnter(engine::Collider& other) override;
};
