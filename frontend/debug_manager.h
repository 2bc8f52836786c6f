#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// The developer tools. A level may hold one; the start-up and the footsteps
// read its start flags when it does.
class DebugManager : public engine::Component {
public:
    static inline engine::Handle<DebugManager> instance;

    bool StartFromBeginning = false;
    bool MoveFast = false;
    bool DisableRainFX = false;
    bool ForceLowFog = false;

protected:
    void whenCreated() override { instance = this; }
};
