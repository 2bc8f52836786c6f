#pragma once

#include "engine/base/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

// A floating prop that bobs on the water while the player is inside its
// trigger volume, and keeps the height it had when he left.
class FloatingObject : public engine::Component {
public:
    float waterLevel = 1.2f;
    float bobbingFrequency = 1.0f;  // radians per second
    float bobbingAmplitude = 0.05f;

    // Set-up helpers for placing props: a kinematic body and a 10 m trigger
    // sphere where the prop has none, and the prop put at its water level.
    void SetUpComponents();
    void SetHeightToWaterLevel();

protected:
    void beforeFirstFrame() override;
    void everyPhysicsStep() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    engine::Handle<engine::Rigidbody> rb;
    bool isUpdatingBuoyancy = false;
};
