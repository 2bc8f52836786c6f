#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// The developer tools' flags: the tools own and set them, the level's start-up
// and the footsteps read them. The handle is empty when the level has no tools.
class DebugFlags : public engine::Component {
public:
    static inline engine::Handle<DebugFlags> instance;

    bool StartFromBeginning = false;
    bool MoveFast = false;
    bool DisableRainFX = false;
    bool ForceLowFog = false;
};
