#pragma once

#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/trigger_sides.h"

// The hole's volume: a player who walks into it falls and is put back on the
// side he came from.
class TriggerPlayerFall_InHole : public engine::Component {
public:
    engine::Handle<engine::GameObject> RespawnPosition_SideA;
    engine::Handle<engine::GameObject> RespawnPosition_SideB;
    engine::Handle<engine::GameObject> RespawnPosition_SideC;

    void SetTriggerSide(TriggerSides side) { CurrentTriggerSide = side; }

protected:
    // No guard of its own: every entry is one fall.
    void onTriggerEnter(engine::Collider& other) override;

private:
    const engine::Handle<engine::GameObject>& RespawnForCurrentSide() const;

    TriggerSides CurrentTriggerSide = TriggerSides::TriggerSideA;
};
