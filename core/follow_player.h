#pragma once

#include <glm/glm.hpp>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Keeps an effect (the rain) with the player on the chosen axes.
class FollowPlayer : public engine::Component {
public:
    // Each axis above 0 follows the player's position on that axis.
    glm::vec3 AxisToFollow{1.0f, 0.0f, 1.0f};
    bool FollowRotation = false;

    void SetIsEnabled(bool _isEnabled) { isEnabled = _isEnabled; }
    bool GetIsEnabled() const { return isEnabled; }

protected:
    void whenCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    // The player's object; its transform is what is followed.
    engine::Handle<engine::GameObject> Player;
    engine::Transform* ThisTransform = nullptr;
    bool isEnabled = false;
};
