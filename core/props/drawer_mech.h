#pragma once

#include <glm/glm.hpp>

#include "core/props/player_in_volume.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// A drawer that the player slides open or shut with E while standing in its volume.
class DrawerMech : public engine::Component {
public:
    glm::vec3 OpenPosition{0.0f};
    glm::vec3 ClosePosition{0.0f};
    bool drawerBool = false;

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

private:
    void Slide();

    float moveSpeed = 0.0f;
    float lerpTimer = 0.0f;
    PlayerInVolume PlayerInside;
};
