#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// The maelstrom's volume: swallows the boat with the player in it.
class TriggerPlayerFall_InMaelstrom : public engine::Component {
protected:
    void onTriggerEnter(engine::Collider& other) override;
};
