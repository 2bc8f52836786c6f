#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Brings back a player who has fallen below the level, as a fall into a hole
// does, at the safe spot nearest to where he fell.
class RespawnBelowWorld : public engine::Component {
public:
    float BelowWorldY = -20.0f;
    std::vector<engine::Handle<engine::GameObject>> SafeSpots;

protected:
    void everyFrame() override;

private:
    const engine::Handle<engine::GameObject>* NearestSafeSpot(glm::vec3 from) const;

    // From the fall's start until he stands above the line again.
    bool isRespawning = false;
};
