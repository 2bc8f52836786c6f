#pragma once

#include "engine/base/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

// Holds the rubber boat on the water: flat at the water level while idle,
// bobbing on a sine while in use.
class BoatAtWaterLevel : public engine::Component {
public:
    float waterLevelY = 0.5f;
    float bobbingFrequency = 1.0f;  // radians per second
    float bobbingAmplitude = 0.05f;

    // True: idle and flat; false: in use and bobbing.
    void SetIsEnabled(bool _isEnabled) { isEnabled = _isEnabled; }

protected:
    void whenCreated() override;
    void everyPhysicsStep() override;

private:
    engine::Handle<engine::Rigidbody> rb;
    bool isEnabled = false;
};
