#pragma once

#include "engine/scene/component.h"
#include "engine/time/routine.h"

// Switches its object off a set time after the level starts.
class AutoDisable : public engine::Component {
public:
    float DisableAfterThisTimer = 0.0f;
    bool NotActive = false;

protected:
    void beforeFirstFrame() override;

private:
    engine::Routine DisableAfterTimer();
};
