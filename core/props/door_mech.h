#pragma once

#include <glm/glm.hpp>

#include "core/props/player_in_volume.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// A door that the player turns open or shut with E while standing in its volume.
class DoorMech : public engine::Component {
public:
    glm::vec3 OpenRotation{0.0f};
    glm::vec3 CloseRotation{0.0f};
    float rotSpeed = 1.0f;
    bool doorBool = false;

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

private:
    void TurnTowardsTarget();

    PlayerInVolume PlayerInside;
};
