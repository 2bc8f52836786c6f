#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

// The options window. Until it lands it offers the one-frame graphics
// switch that the level's start-up waits for.
class OptionsManager : public engine::Component {
public:
    static inline engine::Handle<OptionsManager> instance;

    // Drops to quality level 0 for one frame, then back: clears ghosting
    // left by the previous scene's frames.
    engine::Routine ForceChangeGraphicsLevel_FixGhosting();

protected:
    void whenCreated() override { instance = this; }
};
