#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// The player rig's switch: lets the player act, or freezes him.
class PlayerManager : public engine::Component {
public:
    static inline engine::Handle<PlayerManager> instance;

    void SetPlayerMovement(bool isEnabled);

protected:
    void whenCreated() override { instance = this; }
    void beforeFirstFrame() override;
};
